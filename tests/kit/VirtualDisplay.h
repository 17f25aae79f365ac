// A virtual X server for the tests that run the game in a real window: a screen of the given size
// on a display number no other server holds, up and taking connections before the test goes on.
// The caller skips where Xvfb is not installed and stops the server with Stop(display.pid).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/ProcessKit.h"

namespace testkit {

struct VirtualDisplay {
    std::string name;  // ":N", for DISPLAY
    pid_t pid = -1;
    std::string error;  // empty once the server is up
};

// Starts Xvfb with its output to `log` and waits for its socket. Generous: a loaded machine (CI
// runs many tests at once, the sanitizer build) starts a server slowly, and a test that went on
// without one would fail far from the cause.
inline VirtualDisplay StartVirtualDisplay(const std::filesystem::path& log, const std::string& screen = "1366x768x24",
                                          double seconds = 30) {
    // Each running server leaves its lock file.
    int number = 100 + ::getpid() % 800;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    VirtualDisplay display;
    display.name = ":" + std::to_string(number);
    display.pid = Start({"Xvfb", display.name, "-screen", "0", screen, "-nolisten", "tcp"}, log);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!Until([&] { return std::filesystem::exists(socket); }, seconds)) {
        display.error = "no X server came up on " + display.name + " within " + std::to_string(int(seconds)) +
                        " s; Xvfb wrote:\n" + ReadFile(log);
    }
    return display;
}

}  // namespace testkit
