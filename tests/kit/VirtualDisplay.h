// A virtual X server for the tests that run the game in a real window: a screen of the given size
// on a display number the server picks itself, up and taking connections before the test goes on.
// The caller skips where Xvfb is not installed and stops the server with Stop(display.pid).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "kit/ProcessKit.h"

namespace testkit {

struct VirtualDisplay {
    std::string name;  // ":N", for DISPLAY
    pid_t pid = -1;
    std::string error;  // empty once the server is up
};

// Starts Xvfb with its output to `log` and waits for it to say which display it took, which it
// does once it takes connections. The server picks a free display itself: a number chosen here
// from the lock files in /tmp could belong to a server of another root sharing the socket
// namespace, and the test would reach that one. Generous: a loaded machine (CI runs many tests at
// once, the sanitizer build) starts a server slowly.
inline VirtualDisplay StartVirtualDisplay(const std::filesystem::path& log, const std::string& screen = "1366x768x24",
                                          double seconds = 30) {
    VirtualDisplay display;
    int fds[2];
    if (::pipe(fds) != 0) {
        display.error = "no pipe for the X server's display number";
        return display;
    }
    // Only the write end goes to the server.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    display.pid =
        Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, log);
    ::close(fds[1]);
    std::string said;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (said.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[32];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the server ended
        said.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    const std::string number = said.substr(0, said.find('\n'));
    if (number.empty() || said.find('\n') == std::string::npos ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        display.error = "no X server came up within " + std::to_string(static_cast<int>(seconds)) +
                        " s; Xvfb wrote:\n" + ReadFile(log);
        return display;
    }
    display.name = ":" + number;
    return display;
}

}  // namespace testkit
