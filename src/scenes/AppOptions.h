#pragma once
// What the command line asked for, readable by the scenes that need it (e.g. the content folder).

#include <cstdint>
#include <optional>
#include <string>

namespace Lexiweave {

struct AppOptions {
    std::string dataDir;                // --data-dir: one folder for all the game keeps (empty: the XDG folders)
    std::string contentDir;             // --content: a folder of levels and content.json to play instead
    bool headless = false;              // --headless, or no display
    std::string scriptPath;             // --script
    std::string screenshotPath;         // --screenshot: written when the run ends
    std::optional<int> frames;          // --frames: frames to run (after the script, if any)
    std::optional<std::uint64_t> seed;  // --seed
    std::string adsFile;                // --ads: the ad network's settings (empty: "ads.json" in the settings folder)
    std::optional<int> level;           // --level: the game level the game screen opens with
    std::optional<std::string> daily;   // --daily [YYYY-MM-DD]: that day's puzzle ("" for today's)
    bool claw = false;                  // --claw: open the claw machine even when it has been played
    bool debugPhysics = false;          // --debug-physics: draw the outlines of the physics colliders
    int windowWidth = 540;              // --window WxH: window coordinates, also the script's coordinates
    int windowHeight = 960;
    bool windowGiven = false;  // --window was given (the window is that size, not fitted or remembered)
    // --safe-area TOP,BOTTOM or TOP,RIGHT,BOTTOM,LEFT: window pixels along each edge that a
    // phone's notch and system bars would cover; none keeps the whole window safe.
    struct Insets {
        int top = 0, right = 0, bottom = 0, left = 0;
    };
    std::optional<Insets> safeArea;
    // The scene to open instead of the game's start scene (tests and benchmarks keep using the
    // engine showcase this way); from LEXIWEAVE_START_SCENE, not a command-line option.
    std::string startScene;
    bool verbose = false;  // --verbose: every log line on the terminal, not only problems
    bool mute = false;     // --mute: no sound this run, whatever the settings say
    bool help = false;
    bool version = false;
    std::optional<std::string> defineWord;  // --define WORD: print the word's definition card and exit

    // The options of this run; set once by the app before any scene is built.
    static const AppOptions& Current();
    static void SetCurrent(const AppOptions& options);
};

}  // namespace Lexiweave
