/*
 * Hands web addresses to the desktop by starting xdg-open. OpenUrl gets its command from
 * CommandFor, where an empty result means refusal, then either logs it when headless or passes it
 * to the Spawner. Success means that the program was started, not that a page appeared.
 */
#include "platform/store/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "platform/common/DefaultService.h"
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

}  // namespace

bool PosixSpawner::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers lead into the strings of `argv`, which must stay unchanged until the spawn call
    // returns. The null pushed afterwards marks the end of the list.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, with 0 for success.
    if (rc != 0) return false;
    // The opener hands over to the browser and exits; reap it so it leaves no zombie.
    std::thread([pid] {
        // waitpid blocks until the child exits, so it has a detached thread of its own, with the
        // pid copied because Spawn returns first.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// The display is looked up once, here; later only SetHeadless changes the mode.
LinkOpener::LinkOpener(std::shared_ptr<Spawner> spawner) : spawner_(std::move(spawner)), headless_(!HasDisplay()) {}

std::vector<std::string> LinkOpener::CommandFor(const std::string& address) {
    if (!WebAddress::IsAllowed(address)) return {};
    return {"xdg-open", address};
}

bool LinkOpener::OpenUrl(const std::string& address) {
    const auto command = CommandFor(address);
    if (command.empty()) {
        engine::Log::Warning("[LinkOpener] Refused to open an address that is not http or https");
        return false;
    }
    if (headless_) {
        engine::Log::Info("[LinkOpener] Open " + address);
        return true;
    }
    if (!spawner_->Spawn(command)) {
        engine::Log::Error("[LinkOpener] Cannot start xdg-open for " + WebAddress::Redacted(address));
        return false;
    }
    engine::Log::Info("[LinkOpener] Opened " + WebAddress::Redacted(address));
    return true;
}

LinkOpener& LinkOpener::Default() {
    return DefaultService<LinkOpener>::Get([] { return std::make_shared<LinkOpener>(); });
}

void LinkOpener::SetDefault(std::shared_ptr<LinkOpener> opener) { DefaultService<LinkOpener>::Set(std::move(opener)); }

}  // namespace platform
