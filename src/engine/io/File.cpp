#include "engine/io/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

// O_EXCL refuses a name that already exists, so two writers can never share or truncate one temp
// file.
int FileSystemOps::OpenExclusive(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
long FileSystemOps::Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemOps::Fsync(int fd) { return ::fsync(fd); }
int FileSystemOps::Close(int fd) { return ::close(fd); }
int FileSystemOps::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileSystemOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }
// A rename is a change to the folder, so the folder itself has to be synced for the new name to
// survive a power loss.
int FileSystemOps::FsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int r = ::fsync(fd);
    ::close(fd);
    return r;
}

namespace {
FileSystemOps g_realOps;
// Only the pointer is atomic. A write loads it once and keeps that object to its end, so a
// replacement must outlive the writes that began with it.
std::atomic<FileSystemOps*> g_ops{&g_realOps};
// Tells apart the temps of one process; the pid in the name tells processes apart.
std::atomic<unsigned> g_counter{0};

// Temp files are ".<name>.<pid>.<n>.tmp" beside the target.
std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// The pid in a temp name ".<name>.<pid>.<n>.tmp"; none when the name does not carry one.
std::optional<pid_t> TempWriter(const std::string& name, std::size_t prefixSize) {
    const std::size_t end = name.find('.', prefixSize);
    // Nine digits at most, since 999999999 still fits a 32-bit pid. For the target "a.json", the
    // name ".a.json.4312.7.tmp" has a prefix of 8 characters and gives 4312.
    if (end == std::string::npos || end == prefixSize || end - prefixSize > 9) return std::nullopt;
    long pid = 0;
    for (std::size_t i = prefixSize; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        pid = pid * 10 + (name[i] - '0');
    }
    // Zero must not get through: kill(0, 0) would probe the caller's own process group, not one
    // process.
    if (pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IoError("Cannot write " + path + " (" + what + "): " + std::strerror(err));
}

// Larger than anything the game itself writes; only a damaged or foreign file comes near it.
constexpr std::size_t kLargestOwnFile = std::size_t{1} << 30;

// Whether `path` is `folder` or lies under it; both already resolved.
bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the empty last part of a folder written with a trailing slash
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// "20240131T120000Z": sorts in time order as text.
std::string UtcStamp(std::time_t when) {
    std::tm tm{};
    ::gmtime_r(&when, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// A set-aside generation's place in time: the stamp after "<name>.", and N of a "-N" that follows
// when several were set aside in one second (0 for none).
struct Generation {
    std::string stamp;
    int n = 0;
    std::string name;
    bool operator<(const Generation& o) const { return stamp != o.stamp ? stamp < o.stamp : n < o.n; }
};

std::optional<Generation> ParseGeneration(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string s = name.substr(prefix.size());
    if (s[8] != 'T' || s[15] != 'Z') return std::nullopt;
    for (std::size_t i = 0; i < 15; ++i) {
        if (i != 8 && (s[i] < '0' || s[i] > '9')) return std::nullopt;
    }
    Generation g{s.substr(0, 16), 0, name};
    if (s.size() == 16) return g;
    if (s[16] != '-' || s.size() == 17 || s.size() > 22) return std::nullopt;
    for (std::size_t i = 17; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        g.n = g.n * 10 + (s[i] - '0');
    }
    return g;
}

// The older generations set aside beside `to`, oldest first.
std::vector<Generation> Generations(const fs::path& to) {
    const fs::path dir = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const std::string prefix = to.filename().string() + ".";
    std::vector<Generation> found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (auto g = ParseGeneration(it->path().filename().string(), prefix)) found.push_back(std::move(*g));
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool IsRegularNoFollow(const std::string& path, struct stat* out = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (out) *out = st;
    return true;
}
}  // namespace

void File::SetFileSystemOps(FileSystemOps* ops) { g_ops = ops ? ops : &g_realOps; }

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> File::ReadAllText(const std::string& path) { return ReadRegularFile(path, kLargestOwnFile); }

std::optional<std::string> File::ReadFileInFolder(const std::string& path, std::size_t maxBytes, FileReadError* error,
                                                  const std::string& folder) {
    using Kind = FileReadError::Kind;
    auto fail = [error](Kind kind, std::string why) -> std::optional<std::string> {
        if (error) *error = FileReadError{kind, std::move(why)};
        return std::nullopt;
    };
    const fs::path given(path);
    const fs::path home = !folder.empty() ? fs::path(folder) : given.has_parent_path() ? given.parent_path() : ".";
    std::error_code ec;
    // Where every link leads, checked against where the folder itself really is (a data folder
    // may well be a link to another disk).
    const fs::path real = fs::canonical(given, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return fail(Kind::Missing, "no such file");
        if (ec == std::errc::too_many_symbolic_link_levels) return fail(Kind::NotRegular, "a loop of links");
        return fail(Kind::Unreadable, ec.message());
    }
    const fs::path realHome = fs::canonical(home, ec);
    if (ec || !Inside(real, realHome)) {
        return fail(Kind::OutsideFolder, "a link out of " + home.string() + " (to " + real.string() + ")");
    }
    // The resolved path is opened without following a link, so what is read is what was checked.
    return ReadRegularFile(real.string(), maxBytes, error, false);
}

std::optional<FileStamp> File::Stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return s;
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
        // O_NOFOLLOW reports a link in the last part of the path as ELOOP. When links are
        // followed, ELOOP means too many of them, and the file counts as unreadable.
        if (errno == ELOOP && !followSymlinks) return fail(Kind::NotRegular, "not a regular file");
        return fail(Kind::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(Kind::NotRegular, "not a regular file");
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(Kind::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte more than the size is asked for, so a file that grew since the stat is caught.
    char extra = 0;
    // A 10-byte file may arrive as 6 bytes, then 4, and then the one-byte probe into `extra` has
    // to return 0.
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
    // A file that shrank since the stat reaches its end early; this drops the unfilled tail.
    text.resize(got);
    return text;
}

void File::CleanStaleTemps(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string prefix = TempPrefix(target);
    std::error_code ec;
    // A folder that cannot be listed ends the loop quietly, as cleaning is only a courtesy to the
    // write that follows.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0) {
            // Another process writing the same file may be between its write and its rename: only
            // the temps of writers that are gone are stale.
            const std::optional<pid_t> writer = TempWriter(name, prefix.size());
            // Signal 0 sends nothing and only asks whether the pid exists. Only ESRCH proves the
            // writer gone: EPERM means it lives under another user. This process's own temps stay,
            // as another thread may be writing one.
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

// False both when there was nothing to remove and when removing failed.
bool File::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool File::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool File::SetAside(const std::string& path, const std::string& to, std::size_t keep) {
    // The file set aside last keeps the plain name, where a person looks first; the one before it
    // is named by when it was set aside (a rename marks that time as the file's change time).
    const fs::path target(to);
    struct stat previous {};
    if (IsRegularNoFollow(to, &previous)) {
        // Later than every generation of the same second, so the order of the names stays the
        // order in which the files were set aside.
        const std::string stamp = UtcStamp(previous.st_ctim.tv_sec);
        int n = -1;
        for (const Generation& g : Generations(target)) {
            if (g.stamp == stamp) n = std::max(n, g.n);
        }
        const std::string stamped = to + "." + stamp + (n < 0 ? "" : "-" + std::to_string(n + 1));
        // When the older file cannot get out of the way, the new one must not take its place.
        if (::rename(to.c_str(), stamped.c_str()) != 0) return false;
    }
    if (::rename(path.c_str(), to.c_str()) != 0) return false;

    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::vector<Generation> older = Generations(target);
    older.erase(std::remove_if(older.begin(), older.end(),
                               [&dir](const Generation& g) { return !IsRegularNoFollow((dir / g.name).string()); }),
                older.end());
    const std::size_t olderKept = keep > 0 ? keep - 1 : 0;
    for (std::size_t i = 0; i + olderKept < older.size(); ++i) ::unlink((dir / older[i].name).c_str());
    return true;
}

bool File::AppendText(const std::string& path, const std::string& text) {
    // Non-blocking, so that a FIFO put in the file's place is found out at once and refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace engine
