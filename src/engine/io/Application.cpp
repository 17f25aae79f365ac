#include "engine/io/Application.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

enum Folder { kData, kConfig, kState, kCache };

struct AppState {
    std::mutex mutex;
    std::string single;        // --data-dir: every folder is this one
    std::string name = "app";  // the app's, for its folders and its lock
    bool quit = false;
    int exitCode = 0;
};
AppState& State() {
    static AppState s;
    return s;
}

// An XDG variable's folder, or empty when it is unset or relative (the XDG rules say to ignore a
// relative one: it would depend on where the game was started).
std::string XdgDir(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string dir(value);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string XdgFolder(Folder folder, const std::string& name) {
    struct Base {
        const char* variable;
        const char* underHome;
    };
    static constexpr Base kBases[] = {
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_CACHE_HOME", "/.cache"},
    };
    const Base& base = kBases[folder];
    if (std::string dir = XdgDir(base.variable); !dir.empty()) return dir + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + base.underHome + "/" + name;
    return "./" + name + "-data";
}

std::string FolderPath(Folder folder) {
    std::string path;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        path = s.single.empty() ? XdgFolder(folder, s.name) : s.single;
    }
    // Made again on every ask: a folder removed while the game runs comes back with the next write.
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the folder " + path + ": " + ec.message());
    return path;
}

// What the data folder held before the game kept its settings, log and caches apart, and where
// each now lives. A database's journal files come before the database, so that a move cut short
// never leaves the database in its new place with its latest changes in the old one.
// The log is named after the app.
struct LegacyEntry {
    std::string name;
    Folder to;
};
std::vector<LegacyEntry> LegacyEntries(const std::string& appName) {
    return {
        {"prefs.db-wal", kConfig},    {"prefs.db-shm", kConfig},    {"prefs.db", kConfig},
        {"services.json", kConfig},   {"ads.json", kConfig},        {"remote_config.json", kConfig},
        {appName + ".log.1", kState}, {appName + ".log", kState},   {"analytics.jsonl", kState},
        {"crashes", kState},          {"documents.db-wal", kCache}, {"documents.db-shm", kCache},
        {"documents.db", kCache},
    };
}

void SyncPath(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without ever replacing what is at `to`; false with errno set otherwise.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the lock keeps every other copy of the game away.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves one file or folder into another folder, whole or not at all: a rename on one file
// system; across file systems a copy under a temporary name, flushed, renamed into place, and
// only then the original removed. What already exists at the new place is never replaced.
bool MoveEntry(const fs::path& from, const fs::path& to, std::string& why) {
    if (RenameNoReplace(from, to)) return true;
    if (errno != EXDEV) {
        why = std::strerror(errno);
        return false;
    }
    const fs::path temp = to.parent_path() / ("." + to.filename().string() + ".moving");
    std::error_code ec;
    fs::remove_all(temp, ec);
    fs::copy(from, temp, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        why = ec.message();
        fs::remove_all(temp, ec);
        return false;
    }
    if (fs::is_directory(temp, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(temp, ec)) SyncPath(entry.path());
    }
    SyncPath(temp);
    SyncPath(to.parent_path());
    if (!RenameNoReplace(temp, to)) {
        why = std::strerror(errno);
        fs::remove_all(temp, ec);
        return false;
    }
    SyncPath(to.parent_path());
    fs::remove_all(from, ec);
    return true;
}

void MoveLegacyEntries(const std::string& dataPath) {
    for (const LegacyEntry& entry : LegacyEntries(Application::Name())) {
        const fs::path from = fs::path(dataPath) / entry.name;
        std::error_code ec;
        if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) continue;
        const fs::path to = fs::path(FolderPath(entry.to)) / entry.name;
        if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
            // Both exist: the one in its new place is the game's; the old one is left as it is.
            Log::Warning("Left " + from.string() + " where it is: " + to.string() + " exists already");
            continue;
        }
        std::string why;
        if (MoveEntry(from, to, why)) {
            Log::Info("Moved " + from.string() + " to " + to.string());
        } else {
            Log::Warning("Cannot move " + from.string() + " to " + to.string() + ": " + why);
        }
    }
    SyncPath(dataPath);
}

// A lock per data folder, so copies of the game on other folders each take their own.
std::string RuntimeLockName(const std::string& appName, const std::string& dataPath) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : dataPath) hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return appName + "-" + hex + ".lock";
}

// Opens and locks `path`; -1 with errno set when it cannot.
int TakeLock(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM || errno == EISDIR)) {
        // A lock file that cannot be written (a read-only folder, another user's file) or a folder
        // in its place still locks: the lock needs only something open there.
        const int why = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        // Nothing there to open: why it could not be made is the news.
        if (fd < 0 && errno == ENOENT) errno = why;
    }
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

}  // namespace

void Application::SetName(const std::string& name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.name = name;
}

std::string Application::Name() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.name;
}

std::string Application::PersistentDataPath() { return FolderPath(kData); }
std::string Application::ConfigPath() { return FolderPath(kConfig); }
std::string Application::StatePath() { return FolderPath(kState); }
std::string Application::CachePath() { return FolderPath(kCache); }

void Application::SetPersistentDataPath(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.single = path;
}

namespace {

// Why a lock could not be made where nothing can be made (a read-only folder, or none at all).
bool CannotBeMade(int err) { return err == EROFS || err == EACCES || err == EPERM || err == ENOENT || err == ENOTDIR; }

struct HeldLock {
    std::mutex mutex;
    std::string path;
    int fd = -1;
    // Whether the folder had no place for a lock when it was taken (nothing can be written there).
    bool none = false;
};
HeldLock& Held() {
    static HeldLock h;
    return h;
}

// The file the descriptor has open is still the one at the path (not removed or replaced since).
bool StillThere(int fd, const std::string& path) {
    struct stat held {};
    struct stat now {};
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &now) != 0) return false;
    return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

}  // namespace

bool Application::LockPersistentDataPath(std::string& error) {
    HeldLock& held = Held();
    bool single = false;
    {
        std::lock_guard lock(State().mutex);
        single = !State().single.empty();
    }
    const std::string dataPath = PersistentDataPath();
    const std::string name = Name();
    const std::string legacyLock = dataPath + "/" + name + ".lock";
    const std::string runtime = single ? std::string() : XdgDir("XDG_RUNTIME_DIR");
    const std::string path = runtime.empty() ? legacyLock : runtime + "/" + RuntimeLockName(name, dataPath);
    std::lock_guard lock(held.mutex);
    if ((held.fd >= 0 || held.none) && held.path == path) return true;
    auto refuse = [&](int err, const std::string& file) {
        error = err == EWOULDBLOCK ? "another copy of the game is already running on the data folder " + dataPath +
                                         "; close it first, or start this one with --data-dir"
                                   : "cannot lock " + file + ": " + std::strerror(err);
        return false;
    };
    const int fd = TakeLock(path);
    if (fd < 0 && CannotBeMade(errno) && ::access(dataPath.c_str(), W_OK) != 0) {
        // No lock can be made in a folder where nothing can be written: this copy cannot change
        // the folder, so a second one on it harms nothing. The game plays with what it reads.
        Log::Warning("No lock on the data folder " + dataPath + " (" + std::strerror(errno) + " at " + path +
                     "); nothing can be saved there");
        if (held.fd >= 0) ::close(held.fd);
        held.fd = -1;
        held.none = true;
        held.path = path;
        return true;
    }
    if (fd < 0) return refuse(errno, path);
    if (!single) {
        // An older game locks the data folder itself: while one runs there, nothing is moved.
        int legacyFd = -1;
        if (path != legacyLock && fs::exists(legacyLock)) {
            legacyFd = TakeLock(legacyLock);
            if (legacyFd < 0) {
                const int err = errno;
                ::close(fd);
                return refuse(err, legacyLock);
            }
        }
        MoveLegacyEntries(dataPath);
        if (legacyFd >= 0) {
            ::unlink(legacyLock.c_str());
            ::close(legacyFd);
        }
    }
    if (held.fd >= 0) ::close(held.fd);
    held.fd = fd;
    held.none = false;
    held.path = path;
    return true;
}

void Application::KeepLock() {
    HeldLock& held = Held();
    std::lock_guard lock(held.mutex);
    if (held.fd < 0 || StillThere(held.fd, held.path)) return;
    // The lock file went with its folder (or was replaced): a second copy could take a new one
    // and play on the same files, so this copy takes it again at once.
    std::error_code ec;
    fs::create_directories(fs::path(held.path).parent_path(), ec);
    const int fd = TakeLock(held.path);
    if (fd < 0) {
        Log::Error("The lock " + held.path + " was removed and cannot be taken again (" + std::strerror(errno) +
                   (errno == EWOULDBLOCK ? ": another copy of the game has taken the data folder" : "") + ")");
        return;
    }
    ::close(held.fd);
    held.fd = fd;
    Log::Warning("The lock " + held.path + " was removed while the game ran; it is taken again");
}

namespace {
struct FolderKeepers {
    std::mutex mutex;
    int next = 1;
    std::vector<std::pair<int, std::function<void()>>> keepers;
};
FolderKeepers& Keepers() {
    static FolderKeepers k;
    return k;
}
}  // namespace

void Application::KeepFolders() {
    KeepLock();
    Preferences::KeepFile();
    std::vector<std::pair<int, std::function<void()>>> keepers;
    {
        std::lock_guard lock(Keepers().mutex);
        keepers = Keepers().keepers;
    }
    for (auto& [id, keeper] : keepers) keeper();
}

int Application::AddFolderKeeper(std::function<void()> keeper) {
    std::lock_guard lock(Keepers().mutex);
    const int id = Keepers().next++;
    Keepers().keepers.emplace_back(id, std::move(keeper));
    return id;
}

void Application::RemoveFolderKeeper(int id) {
    std::lock_guard lock(Keepers().mutex);
    auto& v = Keepers().keepers;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            return;
        }
    }
}

void Application::Quit(int exitCode) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quit = true;
    s.exitCode = exitCode;
}

bool Application::QuitRequested() {
    std::lock_guard lock(State().mutex);
    return State().quit;
}

int Application::ExitCode() {
    std::lock_guard lock(State().mutex);
    return State().exitCode;
}

void Application::ResetQuit() {
    std::lock_guard lock(State().mutex);
    State().quit = false;
    State().exitCode = 0;
}

namespace {
struct QuitHandlers {
    std::mutex mutex;
    int next = 1;
    std::vector<std::pair<int, std::function<void()>>> handlers;
};
QuitHandlers& Handlers() {
    static QuitHandlers h;
    return h;
}
}  // namespace

int Application::AddQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(Handlers().mutex);
    // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer handler.
    const int id = Handlers().next++;
    Handlers().handlers.emplace_back(id, std::move(handler));
    return id;
}

void Application::RemoveQuitHandler(int id) {
    std::lock_guard lock(Handlers().mutex);
    auto& v = Handlers().handlers;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) {
            v.erase(it);
            return;
        }
    }
}

void Application::NotifyQuitting() {
    std::vector<std::pair<int, std::function<void()>>> handlers;
    {
        std::lock_guard lock(Handlers().mutex);
        // Handlers run from a copy with the mutex released, so they can add or remove handlers
        // without deadlock. One removed meanwhile still runs this time.
        handlers = Handlers().handlers;
    }
    for (auto& [id, handler] : handlers) handler();
}

std::string Application::Platform() {
#if defined(__ANDROID__)
    // Tested first because Android compilers define __linux__ as well.
    return "Android";
#elif defined(__linux__)
    return "Linux";
#else
    return "Desktop";
#endif
}

}  // namespace engine
