/*
 * Holds process-wide application state: the data folder and its lock, the quit request and the
 * handlers to call on quitting. Requesting a quit only records a flag and an exit code; running
 * the handlers is a separate call. Path and quit flag share one mutex, while the handlers and the
 * folder lock have their own.
 */
#include "engine/io/Application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct AppState {
    std::mutex mutex;
    std::string dataPath;
    bool quit = false;
    int exitCode = 0;
};
AppState& State() {
    static AppState s;
    return s;
}

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset. The last fallback is relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lexiweave";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lexiweave";
    return "./lexiweave-data";
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default is worked out on first use, so a path set earlier wins.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // The error_code form reports failure without throwing; the path is returned even if the
    // folder could not be made.
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) Log::Error("Cannot create the data folder " + s.dataPath + ": " + ec.message());
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPath = path;
}

// The lock lasts as long as the descriptor stays open, so it is kept in a static and the system
// drops it when the process ends. Asking again for the same path succeeds at once.
bool Application::LockPersistentDataPath(std::string& error) {
    static std::mutex lockMutex;
    static std::string lockedPath;
    static int lockFd = -1;
    const std::string path = PersistentDataPath() + "/lexiweave.lock";
    std::lock_guard lock(lockMutex);
    if (lockFd >= 0 && lockedPath == path) return true;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting for the other process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "another copy of the game is already running on the data folder " +
                                         PersistentDataPath() + "; close it first, or start this one with --data-dir"
                                   : "cannot lock " + path + ": " + std::strerror(err);
        return false;
    }
    // The old folder's lock is released only once the new one is held, so a failed switch keeps
    // the old lock.
    if (lockFd >= 0) ::close(lockFd);
    lockFd = fd;
    lockedPath = path;
    return true;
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
