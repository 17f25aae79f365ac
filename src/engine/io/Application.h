#pragma once
// Process-wide facts: where persistent data lives, the platform, and the request to quit.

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
    static std::string Platform();
};

}  // namespace engine
