#pragma once
// File operations for saves. Every write is atomic: a temp file in the same folder, fsync, rename,
// fsync of the folder, so a crash or a full disk leaves either the old or the new file, whole.
// Every file that others can put in place (saves, settings, content, messages) is read through
// the bounded reader, which never blocks, never reads past a cap and never leaves its folder.

#include <cstdint>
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
    enum class Kind { Missing, NotRegular, TooLarge, OutsideFolder, Unreadable };
    Kind kind = Kind::Unreadable;
    std::string reason;  // "no such file", "not a regular file", "larger than N bytes", ...
};

// What tells one state of a file from another without reading it: a file rewritten in place or
// replaced by another has a different stamp.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

class File {
public:
    static bool Exists(const std::string& path);
    // The whole text of one of the game's own files (bounded like every read, at 1 GiB): for tests
    // and tools. Files from outside go through ReadFileInFolder with a cap that fits them.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // The text of a regular file of at most maxBytes, for files that others put in place (content,
    // messages, settings). Checked on the open descriptor, so the file read is the file checked;
    // never blocks on a FIFO or a device and never reads past the limit. Without followSymlinks a
    // symbolic link is not a regular file. On failure: none, with the reason in *error.
    static std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                                      FileReadError* error = nullptr, bool followSymlinks = true);
    // The same for a file that belongs to `folder` (empty: the folder the path names): symbolic
    // links are followed only as long as they stay inside it, so a link out of it (to a device,
    // to another player's files, to anything of the system's) reads as nothing.
    static std::optional<std::string> ReadFileInFolder(const std::string& path, std::size_t maxBytes,
                                                       FileReadError* error = nullptr, const std::string& folder = "");
    // None when nothing is at the path (a link is followed).
    static std::optional<FileStamp> Stamp(const std::string& path);
    // Throws IoError when the file cannot be written; the previous file then stays intact.
    static void WriteAllText(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    // Renames (replacing the target). Returns false when it fails.
    static bool Move(const std::string& from, const std::string& to);
    // Moves a damaged file out of the way to `to` ("save.json.corrupt"), keeping what was set aside
    // before: the file already at `to` takes the time it was set aside into its name
    // ("save.json.corrupt.20240131T120000Z"), and past `keep` files in all the oldest go. Only
    // regular files are renamed or removed; false (nothing moved) when the move fails.
    static constexpr std::size_t kSetAsideGenerations = 5;
    static bool SetAside(const std::string& path, const std::string& to, std::size_t keep = kSetAsideGenerations);
    // Appends in one write to a regular file, made when missing; a FIFO or a device at the path is
    // refused instead of blocking the game. False when the file cannot be opened or written.
    static bool AppendText(const std::string& path, const std::string& text);
    // Removes temp files left behind by a killed write of `path`: those whose writing process
    // is gone (a live writer's temp may be about to be renamed into place).
    static void CleanStaleTemps(const std::string& path);

    // nullptr restores the real system calls.
    static void SetFileSystemOps(FileSystemOps* ops);
};

}  // namespace engine
