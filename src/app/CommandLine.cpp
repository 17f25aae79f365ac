/*
 * Turns the program's arguments into an AppOptions plus an error text and exit code, and supplies
 * the help and version texts. ParseCommandLine walks the arguments once from left to right, and
 * the first bad one ends the walk. Numbers, window sizes and insets go through small parsers that
 * report failure by returning false and write their outputs on success; ParseCommandLine turns
 * that failure into a message naming the option. Nothing is printed or started here, so the caller
 * has to look at the error before it uses the options. A malformed option carries exit code 2, a
 * missing file or folder 1.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "game/content/CalendarDate.h"

namespace Lexiweave {

namespace {

// Limit in pixels for a window side and for an inset. It also keeps the later casts from unsigned
// long long to int within range.
constexpr int kMaxWindowSide = 16384;

// Reads text as a decimal number from 0 to max; out keeps its old value on failure. There is no
// lower limit, so a caller that can't use 0 must refuse it itself.
bool ParseWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    // strtoull accepts a sign and wraps negatives round: "-1" would come back as
    // 18446744073709551615, which the full range allowed for --seed would let through.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtoull reports overflow through errno but doesn't clear it on success, so a value left by
    // an earlier call would look like a failure here.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text. For "12abc" it stops at the "a", so the
    // whole text is refused instead of being read as 12.
    if (errno != 0 || end != text.c_str() + text.size() || v > max) return false;
    out = v;
    return true;
}

// Splits at the first x of either case: "540x960" gives 540 and 960. A second x stays in the right
// part, so "540x960x2" fails on "960x2". w and h are written together at the end, so a bad size
// leaves both as they were.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long a = 0, b = 0;
    // A missing side, as in "540x" or "x960", gives an empty part, which ParseWhole refuses. With
    // the x as the last character, substr starts exactly at the text's length, which is allowed
    // and yields an empty string.
    if (!ParseWhole(text.substr(0, x), kMaxWindowSide, a) || !ParseWhole(text.substr(x + 1), kMaxWindowSide, b)) {
        return false;
    }
    // ParseWhole lets 0 through, but a window needs both sides to be at least 1.
    if (a == 0 || b == 0) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "T,B" or "T,R,B,L": whole window pixels, each edge's inset.
bool ParseInsets(const std::string& text, AppOptions::Insets& out) {
    // Collects the parts first and judges their count after the loop, since the count decides
    // which edges the numbers belong to.
    std::vector<unsigned long long> v;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        unsigned long long n = 0;
        // Without a further comma the part runs to the end of the text. An empty part is refused,
        // so "80," and "80,,40" both fail.
        if (!ParseWhole(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                        kMaxWindowSide, n)) {
            return false;
        }
        v.push_back(n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Two numbers are top and bottom: "80,40" becomes top 80, right 0, bottom 40, left 0.
    if (v.size() == 2) {
        out = {static_cast<int>(v[0]), 0, static_cast<int>(v[1]), 0};
        return true;
    }
    // Four numbers go round from the top: top, right, bottom, left. A count other than two or four
    // falls through to false.
    if (v.size() == 4) {
        out = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
        return true;
    }
    return false;
}

}  // namespace

// The version and licence names are joined to the text as adjacent literals, so both macros must
// expand to string literals. Unlike the usage text, this one has no newline at its end.
std::string VersionText() {
    return "lexiweave " LEXIWEAVE_VERSION "\n"
           "Licence " LEXIWEAVE_LICENSE ": you may use, copy, change and share it; it comes with no warranty.\n"
           "The fonts, sounds and word data it bundles keep their own licences (see its copyright file).";
}

// The option list is written by hand and isn't derived from the parser, so an option added to or
// changed in ParseCommandLine needs its lines here too.
std::string UsageText() {
    return "Usage: lexiweave [options]\n"
           "\n"
           "Plays Lexiweave in a window, or headless (no display needed) driven by a script.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR     keep everything in DIR: progress, settings, log, caches and lock\n"
           "                     (default: the folders listed under Files)\n"
           "  --content DIR      play the levels and content.json of this folder\n"
           "  --headless         no window and no sound; the default when there is no display\n"
           "  --script FILE      run the input commands of FILE, one a line:\n"
           "                       wait SECONDS | frames N | tap X Y | tap BUTTON | hold X Y SECONDS |\n"
           "                       back | drag X1 Y1 X2 Y2 ... | scroll X Y STEPS | hover X Y |\n"
           "                       key NAME | expect-screen ID | screenshot FILE | quit |\n"
           "                       spell WORD | type WORD | close-ad\n"
           "                     coordinates are window pixels of the --window size\n"
           "  --screenshot PNG   save the last frame as a PNG when the run ends\n"
           "  --frames N         run N frames (after the script, if any), then stop\n"
           "  --seed N           seed the random numbers, for repeatable runs (also the ad\n"
           "                     network's, unless its settings name a seed)\n"
           "  --ads FILE         the ad network's settings: fill rates, delays, failures\n"
           "                     (default: ads.json in the settings folder, if there is one)\n"
           "  --level N          open game level N (default: the level after the last completed one);\n"
           "                     past the shipped levels the game makes its own, up to 9999999\n"
           "  --daily [DATE]     open the daily puzzle of DATE (YYYY-MM-DD, a UTC day, today's\n"
           "                     without one); a day after today is refused\n"
           "  --claw             open the claw machine (shown by itself only at the first launch)\n"
           "  --debug-physics    draw the outlines of the physics colliders\n"
           "  --window WxH       window size (default 540x960, made to fit the screen; later\n"
           "                     starts open the window as it was left); F11 toggles fullscreen\n"
           "  --mute             no sound this run (the sound settings stay as they are)\n"
           "  --verbose          show every log line on the terminal (by default only warnings\n"
           "                     and errors; the whole log is in lexiweave.log in the state folder)\n"
           "  --safe-area T,B    keep the top T and bottom B window pixels clear, as a phone's notch\n"
           "                     and system bars would (or T,R,B,L for all four edges)\n"
           "  --define WORD      print the definition card of WORD (its parts of speech, numbered\n"
           "                     senses, the word it is a form of) and exit; status 1 when the\n"
           "                     offline dictionary has no definition for it\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "Environment:\n"
           "  LEXIWEAVE_RESOURCES=DIR         the resources folder (default: beside the binary,\n"
           "                                  else the source tree's)\n"
           "  LEXIWEAVE_START_SCENE=NAME      open this scene first instead of the splash (Main_Grid:\n"
           "                                  the game at once; EngineShowcase: the engine's demo)\n"
           "  LEXIWEAVE_AUDIO=device          play headless runs through the real mixer (with\n"
           "                                  SDL_AUDIODRIVER=dummy: no sound card needed)\n"
           "  LEXIWEAVE_RENDERER=accelerated  draw the window on the GPU instead of SDL's software\n"
           "                                  renderer (screenshots then differ slightly from the window)\n"
           "  LEXIWEAVE_FRAME_LOG=FILE        write each frame's work time in ms to FILE (a script's\n"
           "                                  mark NAME line writes '# NAME' there)\n"
           "\n"
           "Files (each \"lexiweave\" folder is made when first needed):\n"
           "  $XDG_DATA_HOME/lexiweave    progress: save.json (and save.json.bak), history.jsonl,\n"
           "                              inbox/, ids\n"
           "                              (default ~/.local/share/lexiweave)\n"
           "  $XDG_CONFIG_HOME/lexiweave  settings: prefs.db; ads.json, services.json and\n"
           "                              remote_config.json when present (default ~/.config/lexiweave)\n"
           "  $XDG_STATE_HOME/lexiweave   lexiweave.log, analytics.jsonl, crashes/\n"
           "                              (default ~/.local/state/lexiweave)\n"
           "  $XDG_CACHE_HOME/lexiweave   documents.db (default ~/.cache/lexiweave)\n"
           "  $XDG_RUNTIME_DIR            the lock that keeps a second copy from starting\n"
           "                              (else lexiweave.lock in the progress folder)\n"
           "  A relative $XDG_* folder is ignored. Files that earlier builds kept together in the\n"
           "  progress folder are moved to their own folders at the next start.\n"
           "\n"
           "Exit status: 0 on success, 1 when a file or a script line fails, there is no display\n"
           "to play on or --define finds no definition, 2 on a bad option.\n";
}

// Flags and valued options share one chain of comparisons. A repeated option overwrites its
// earlier value, and --help doesn't stop the reading, so a bad option after it is still an error.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;
    // Fills in the error and returns a copy of the result, which still holds the options read
    // before the failure. Code 2 is the default; the checks for missing files and folders pass 1.
    auto fail = [&](std::string message, int code = 2) {
        result.error = std::move(message);
        result.exitCode = code;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Only long options are split, and at the first "=", so "--define=a=b" has the value
        // "a=b". "-v=1" stays whole and ends up as an unknown option.
        if (arg.rfind("--", 0) == 0) {
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Refuses a value even when it is empty, as in "--mute=", and leaves the target untouched
        // then.
        auto flag = [&](bool& target) {
            if (inlineValue) return false;
            target = true;
            return true;
        };
        // Moves i past the word it takes, so the loop doesn't read that word again as an option.
        // The word may start with a dash: "--frames --mute" takes "--mute" as the number and fails
        // on it.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            if (!flag(o.help)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--version") {
            if (!flag(o.version)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--headless") {
            if (!flag(o.headless)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--verbose" || arg == "-v") {
            if (!flag(o.verbose)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--mute") {
            if (!flag(o.mute)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--claw") {
            if (!flag(o.claw)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--debug-physics") {
            if (!flag(o.debugPhysics)) return fail("option '" + arg + "' takes no value");
        } else if (arg == "--daily") {
            // The date is optional: a next word that is no option is taken for it.
            if (!inlineValue && i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) value = args[++i];
            // An empty value means that no day was named, as with a bare --daily, and skips the
            // check. Since a following word without a dash is taken as the date, "--daily foo"
            // fails here and not as an unexpected argument.
            if (!value.empty() && !CalendarDate::ParseIso(value)) {
                return fail("--daily: '" + value + "' is not a day like 2024-03-15");
            }
            o.daily = value;
        } else if (arg == "--data-dir" || arg == "--content" || arg == "--script" || arg == "--screenshot" ||
                   arg == "--frames" || arg == "--seed" || arg == "--window" || arg == "--level" || arg == "--ads" ||
                   arg == "--safe-area" || arg == "--define") {
            if (!takeValue()) return fail("option '" + arg + "' needs a value");
            // takeValue also succeeds for "--seed=" or an empty argument, so emptiness needs its
            // own check.
            if (value.empty()) return fail("option '" + arg + "' needs a value");
            // Selects the overloads of the file checks that don't throw. On an error they return
            // false, so a path that can't be examined is reported like a missing one.
            std::error_code ec;
            if (arg == "--data-dir") {
                // Stored without a check that the folder exists, unlike --content.
                o.dataDir = value;
            } else if (arg == "--content") {
                if (!std::filesystem::is_directory(value, ec)) return fail("--content: no such folder: " + value, 1);
                o.contentDir = value;
            } else if (arg == "--script") {
                if (!std::filesystem::is_regular_file(value, ec)) return fail("--script: no such file: " + value, 1);
                o.scriptPath = value;
            } else if (arg == "--ads") {
                if (!std::filesystem::is_regular_file(value, ec)) return fail("--ads: no such file: " + value, 1);
                o.adsFile = value;
            } else if (arg == "--screenshot") {
                o.screenshotPath = value;
            } else if (arg == "--define") {
                o.defineWord = value;
            } else if (arg == "--frames") {
                unsigned long long n = 0;
                // The limit fits an int, so the cast below keeps the value. 0 is accepted.
                if (!ParseWhole(value, 10'000'000, n))
                    return fail("--frames: '" + value + "' is not a whole number of frames");
                o.frames = static_cast<int>(n);
            } else if (arg == "--seed") {
                unsigned long long n = 0;
                // The limit is the whole 64-bit range, so a number that is too large is caught by
                // the overflow check in ParseWhole: 18446744073709551616 is the first one refused.
                if (!ParseWhole(value, std::numeric_limits<std::uint64_t>::max(), n)) {
                    return fail("--seed: '" + value + "' is not a whole number");
                }
                o.seed = n;
            } else if (arg == "--level") {
                unsigned long long n = 0;
                if (!ParseWhole(value, 99'999'999, n) || n == 0) {
                    return fail("--level: '" + value + "' is not a level number (1 or more)");
                }
                o.level = static_cast<int>(n);
            } else if (arg == "--safe-area") {
                // Parsed into a local first, so the options receive insets only once the whole
                // text has proved valid.
                AppOptions::Insets insets;
                if (!ParseInsets(value, insets)) {
                    return fail("--safe-area: '" + value + "' is not insets like 80,40 or 80,0,40,0");
                }
                o.safeArea = insets;
            } else {
                // Handles --window, the one name of the list above without its own comparison. A
                // name added to that list without a branch would land here and be read as a size.
                if (!ParseSize(value, o.windowWidth, o.windowHeight)) {
                    return fail("--window: '" + value + "' is not a size like 540x960");
                }
                // Records that the size was asked for, which the width and height alone don't
                // tell.
                o.windowGiven = true;
            }
        } else if (arg.rfind("-", 0) == 0) {
            // Reports the argument as typed, because arg has lost its "=value" part by now. Joined
            // short options such as "-vh" also end here.
            return fail("unknown option '" + args[i] + "'");
        } else {
            return fail("unexpected argument '" + args[i] + "'");
        }
    }
    return result;
}

}  // namespace Lexiweave
