#pragma once
// File operations for saves. Every write is atomic: a temp file in the same folder, fsync, rename,
// fsync of the folder, so a crash or a full disk leaves either the old or the new file, whole.

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system calls the atomic writer needs, so tests can inject faults.
class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;
    // Each returns 0 (or a descriptor for Open) on success and -1 with errno set on failure.
    virtual int OpenExclusive(const std::string& path);
    virtual long Write(int fd, const char* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    virtual int FsyncDirectory(const std::string& dir);
};

// Why ReadRegularFile read nothing.
struct FileReadError {
    enum class Kind { Missing, NotRegular, TooLarge, Unreadable };
    Kind kind = Kind::Unreadable;
    std::string reason;  // "no such file", "not a regular file", "larger than N bytes", ...
};

class File {
public:
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    // The text of a regular file of at most maxBytes, for files that others put in place (content,
    // messages, settings). Checked on the open descriptor, so the file read is the file checked;
    // never blocks on a FIFO or a device and never reads past the limit. Without followSymlinks a
    // symbolic link is not a regular file. On failure: none, with the reason in *error.
    static std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                                      FileReadError* error = nullptr, bool followSymlinks = true);
    // Throws IoError when the file cannot be written; the previous file then stays intact.
    static void WriteAllText(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    // Renames (replacing the target). Returns false when it fails.
    static bool Move(const std::string& from, const std::string& to);
    // Removes temp files left behind by a killed write of `path`: those whose writing process
    // is gone (a live writer's temp may be about to be renamed into place).
    static void CleanStaleTemps(const std::string& path);

    // nullptr restores the real system calls.
    static void SetFileSystemOps(FileSystemOps* ops);
};

}  // namespace engine
