#pragma once
// Process-wide facts: where persistent data lives, the platform, and the request to quit.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // $XDG_DATA_HOME/lexiweave (or ~/.local/share/lexiweave) unless set; created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    static void ResetQuit();
    // Work that must happen as the app ends (a save that has not reached the disk yet). The app
    // calls NotifyQuitting once, as its run ends; handlers run in the order they were added.
    static int AddQuitHandler(std::function<void()> handler);
    static void RemoveQuitHandler(int id);
    static void NotifyQuitting();
    static std::string Platform();
};

}  // namespace engine
