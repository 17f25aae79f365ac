#include "engine/io/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

int FileSystemOps::OpenExclusive(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
long FileSystemOps::Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemOps::Fsync(int fd) { return ::fsync(fd); }
int FileSystemOps::Close(int fd) { return ::close(fd); }
int FileSystemOps::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileSystemOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }
int FileSystemOps::FsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int r = ::fsync(fd);
    ::close(fd);
    return r;
}

namespace {
FileSystemOps g_realOps;
std::atomic<FileSystemOps*> g_ops{&g_realOps};
std::atomic<unsigned> g_counter{0};

// Temp files are ".<name>.<pid>.<n>.tmp" beside the target.
std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// The pid in a temp name ".<name>.<pid>.<n>.tmp"; none when the name does not carry one.
std::optional<pid_t> TempWriter(const std::string& name, std::size_t prefixSize) {
    const std::size_t end = name.find('.', prefixSize);
    if (end == std::string::npos || end == prefixSize || end - prefixSize > 9) return std::nullopt;
    long pid = 0;
    for (std::size_t i = prefixSize; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        pid = pid * 10 + (name[i] - '0');
    }
    if (pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IoError("Cannot write " + path + " (" + what + "): " + std::strerror(err));
}
}  // namespace

void File::SetFileSystemOps(FileSystemOps* ops) { g_ops = ops ? ops : &g_realOps; }

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> File::ReadRegularFile(const std::string& path, std::size_t maxBytes, FileReadError* error,
                                                 bool followSymlinks) {
    using Kind = FileReadError::Kind;
    auto fail = [error](Kind kind, std::string why) -> std::optional<std::string> {
        if (error) *error = FileReadError{kind, std::move(why)};
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followSymlinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return fail(Kind::Missing, "no such file");
        if (errno == ELOOP && !followSymlinks) return fail(Kind::NotRegular, "not a regular file");
        return fail(Kind::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(Kind::NotRegular, "not a regular file");
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(Kind::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte more than the size is asked for, so a file that grew since the stat is caught.
    char extra = 0;
    while (true) {
        char* into = got < text.size() ? &text[got] : &extra;
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(Kind::Unreadable, std::strerror(err));
        }
        if (n == 0) break;
        if (got >= text.size()) {
            ::close(fd);
            return fail(Kind::Unreadable, "changed while it was read");
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

void File::CleanStaleTemps(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string prefix = TempPrefix(target);
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0) {
            // Another process writing the same file may be between its write and its rename: only
            // the temps of writers that are gone are stale.
            const std::optional<pid_t> writer = TempWriter(name, prefix.size());
            if (!writer || *writer == ::getpid() || ::kill(*writer, 0) == 0 || errno != ESRCH) continue;
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    FileSystemOps& ops = *g_ops.load();
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    CleanStaleTemps(path);
    std::string tmp = (dir / (TempPrefix(target) + std::to_string(::getpid()) + "." +
                              std::to_string(g_counter.fetch_add(1)) + ".tmp"))
                          .string();
    int fd = ops.OpenExclusive(tmp);
    if (fd < 0) Fail("create temp file", path, errno);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        long n = ops.Write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : ENOSPC;
            ops.Close(fd);
            ops.Unlink(tmp);
            Fail("write", path, err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ops.Fsync(fd) != 0) {
        int err = errno;
        ops.Close(fd);
        ops.Unlink(tmp);
        Fail("fsync", path, err);
    }
    if (ops.Close(fd) != 0) {
        int err = errno;
        ops.Unlink(tmp);
        Fail("close", path, err);
    }
    if (ops.Rename(tmp, path) != 0) {
        int err = errno;
        ops.Unlink(tmp);
        Fail("rename", path, err);
    }
    // The rename is in place; a failed folder sync only weakens durability against power loss.
    ops.FsyncDirectory(dir.string());
}

bool File::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace engine
