#pragma once
// Process-wide facts: where the game keeps its files, the platform, and the request to quit.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The application's name, given by the app before anything asks for a folder ("app" until
    // then): it names the folders, the lock and the log an older build left behind.
    static void SetName(const std::string& name);
    static std::string Name();
    // The game's folders, each created on first use. By default they follow the XDG base
    // directories, a folder named after the app in each: progress in $XDG_DATA_HOME (~/.local/share),
    // settings in $XDG_CONFIG_HOME (~/.config), the log, analytics and crash reports in
    // $XDG_STATE_HOME (~/.local/state), what can be made again in $XDG_CACHE_HOME (~/.cache).
    // A relative value is ignored, as the XDG rules say.
    static std::string PersistentDataPath();
    static std::string ConfigPath();
    static std::string StatePath();
    static std::string CachePath();
    // Puts all of them in this one folder (--data-dir, and tests); an empty path goes back to
    // the XDG folders.
    static void SetPersistentDataPath(const std::string& path);
    // Takes the folders for this process (an exclusive lock, held until the process ends or other
    // folders are taken), so two copies of the game never write over each other's saves. False,
    // with the reason in `error`, when another process holds them. The lock is in
    // $XDG_RUNTIME_DIR when that is set and the XDG folders are used, else "<name>.lock" in the
    // data folder. Once locked, files an older game left in the data folder for another folder
    // (settings, log, analytics, caches) are moved to it.
    //
    // A folder where no lock can be made (mounted read-only, or a folder in the lock's place that
    // cannot be opened) is played from without one: nothing can be written there, so a second
    // copy harms nothing.
    static bool LockPersistentDataPath(std::string& error);
    // Takes the lock again when its file is gone (its folder removed while the game runs) or was
    // replaced, so a second copy started afterwards is still refused. Cheap when nothing changed;
    // the app calls it now and then.
    static void KeepLock();
    // What the game must keep in its folders while it runs, should they be removed under it: the
    // lock, the settings (Preferences::KeepFile) and what the keepers added here put back (the
    // save file). The app calls it about once a second and as it ends; main thread only.
    static void KeepFolders();
    static int AddFolderKeeper(std::function<void()> keeper);
    static void RemoveFolderKeeper(int id);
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
