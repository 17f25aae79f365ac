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
    // Takes the data folder for this process (an exclusive lock on its "lexiweave.lock", held
    // until the process ends or another folder is taken), so two copies of the game never write
    // over each other's saves. False, with the reason in `error`, when another process holds it.
    static bool LockPersistentDataPath(std::string& error);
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
