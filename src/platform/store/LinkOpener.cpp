#include "platform/store/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "platform/common/DefaultService.h"
#include "platform/common/MainThread.h"
#include "platform/common/WebAddress.h"

extern char** environ;

namespace platform {

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Runs on SDL's windowless drivers (tests, CI) have no one to show a browser to.
    const bool windowless = driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen");
    // A display variable that is set but empty counts as no display.
    return !windowless && ((x && *x) || (w && *w));
}

// Looks for the opener's exit now and then, less often the longer it runs: some openers stay
// until the browser they started closes, and a worker must not wait all that time with them.
// The caller hears how it ended once it has.
void ReapLater(pid_t pid, double seconds, std::function<void(int)> onExit) {
    engine::WorkerPool::Shared().PostAfter(seconds, [pid, seconds, onExit = std::move(onExit)]() mutable {
        int status = 0;
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == 0) {
            ReapLater(pid, std::min(seconds * 2, 2.0), std::move(onExit));
            return;
        }
        if (reaped == pid && onExit) onExit(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    });
}

}  // namespace

bool Spawner::SpawnWatched(const std::vector<std::string>& argv, std::function<void(int)>) { return Spawn(argv); }

bool PosixSpawner::Spawn(const std::vector<std::string>& argv) { return SpawnWatched(argv, {}); }

bool PosixSpawner::SpawnWatched(const std::vector<std::string>& argv, std::function<void(int)> onExit) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return false;
    // The opener hands over to the browser and exits; reap it so it leaves no zombie.
    ReapLater(pid, 0.05, std::move(onExit));
    return true;
}

// The display is looked up once, here; later only SetHeadless changes the mode.
LinkOpener::LinkOpener(std::shared_ptr<Spawner> spawner) : spawner_(std::move(spawner)), headless_(!HasDisplay()) {}

std::vector<std::string> LinkOpener::CommandFor(const std::string& address) {
    if (!WebAddress::IsAllowed(address)) return {};
    return {"xdg-open", address};
}

bool LinkOpener::OpenUrl(const std::string& address, std::function<void()> onFailed) {
    const auto command = CommandFor(address);
    if (command.empty()) {
        engine::Log::Warning("[LinkOpener] Refused to open an address that is not http or https");
        return false;
    }
    return Start(command, address, std::move(onFailed));
}

std::string LinkOpener::FileAddress(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool LinkOpener::OpenLocalFile(const std::string& path, std::function<void()> onFailed) {
    std::error_code ec;
    const bool regular = !path.empty() && path[0] == '/' && std::filesystem::is_regular_file(path, ec);
    if (!regular) {
        engine::Log::Warning("[LinkOpener] There is no page of the game's own at " + path);
        return false;
    }
    const std::string address = FileAddress(path);
    return Start({"xdg-open", address}, address, std::move(onFailed));
}

bool LinkOpener::Start(const std::vector<std::string>& command, const std::string& address,
                       std::function<void()> onFailed) {
    if (headless_) {
        engine::Log::Info("[LinkOpener] Open " + address);
        return true;
    }
    const std::string shown = address.rfind("file://", 0) == 0 ? address : WebAddress::Redacted(address);
    // The opener's own failure (no browser, no handler for the address) comes back as its exit
    // status, later and on the reaping thread.
    std::function<void(int)> onExit;
    if (onFailed) {
        MainThread main;
        try {
            main = MainThread::Current();
        } catch (const std::logic_error&) {}
        onExit = [main, onFailed, shown](int status) {
            if (status == 0) return;
            main.Post([onFailed, shown, status] {
                engine::Log::Warning("[LinkOpener] xdg-open could not open " + shown + " (exit status " +
                                     std::to_string(status) + ")");
                onFailed();
            });
        };
    }
    if (!spawner_->SpawnWatched(command, std::move(onExit))) {
        engine::Log::Error("[LinkOpener] Cannot start xdg-open for " + shown);
        if (onFailed) onFailed();
        return false;
    }
    engine::Log::Info("[LinkOpener] Opened " + shown);
    return true;
}

LinkOpener& LinkOpener::Default() {
    return DefaultService<LinkOpener>::Get([] { return std::make_shared<LinkOpener>(); });
}

void LinkOpener::SetDefault(std::shared_ptr<LinkOpener> opener) { DefaultService<LinkOpener>::Set(std::move(opener)); }

}  // namespace platform
