// The binary as a person or a CI job runs it: options, scripts, exit codes and the PNGs it writes.

#include <gtest/gtest.h>

#include <chrono>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "kit/ProcessKit.h"
#include "kit/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

using testkit::Quote;
using testkit::RunResult;
using testkit::Shell;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexi_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the binary in the test's folder with a fresh data folder; `env` is put before it.
    RunResult Run(const std::string& args, const std::string& env = "") {
        // The showcase, whatever the game's start scene is: these tests are about the app's back end.
        std::string cmd = "cd " + Quote(dir_.string()) + " && LEXIWEAVE_START_SCENE=EngineShowcase " + env + " " +
                          Quote(LEXIWEAVE_BINARY) + " --data-dir " + Quote((dir_ / "data").string()) + " " + args;
        return Shell(cmd);
    }
    fs::path Script(const std::string& text) {
        fs::path p = dir_ / "script.txt";
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir_;
};

struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const fs::path& path) {
        if (SDL_Surface* raw = IMG_Load(path.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() { SDL_FreeSurface(s); }
    const Uint8* At(int x, int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }
    // Pixels that differ by more than `tol` in any channel inside a rect.
    int Diff(const Png& o, SDL_Rect r, int tol = 8) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(At(x, y)[c] - o.At(x, y)[c]) > tol) {
                        ++n;
                        break;
                    }
        return n;
    }
};

}  // namespace

TEST_F(AppTest, HelpAndVersion) {
    RunResult help = Run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* opt : {"--data-dir", "--content", "--headless", "--script", "--screenshot", "--frames", "--seed",
                            "--window", "--define"}) {
        EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
    }
    RunResult version = Run("--version");
    EXPECT_EQ(version.code, 0);
    // The build's own version first, then the licence.
    EXPECT_EQ(version.output.rfind("lexiweave " LEXIWEAVE_VERSION "\n", 0), 0u) << version.output;
    EXPECT_NE(version.output.find("Licence MIT"), std::string::npos) << version.output;
}

TEST_F(AppTest, BadOptionsFailWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
        int code;  // 2: a malformed command line, 1: a missing file
    };
    const Case cases[] = {
        {"--bogus", "lexiweave: unknown option '--bogus'", 2},
        {"--frames abc", "lexiweave: --frames: 'abc' is not a whole number of frames", 2},
        {"--frames -3", "lexiweave: --frames: '-3' is not a whole number of frames", 2},
        {"--seed 1.5", "lexiweave: --seed: '1.5' is not a whole number", 2},
        {"--window 540", "lexiweave: --window: '540' is not a size like 540x960", 2},
        {"--window 0x960", "lexiweave: --window: '0x960' is not a size like 540x960", 2},
        {"--frames", "lexiweave: option '--frames' needs a value", 2},
        {"--headless=yes", "lexiweave: option '--headless' takes no value", 2},
        {"--headless level1", "lexiweave: unexpected argument 'level1'", 2},
        {"--script missing.txt", "lexiweave: --script: no such file: missing.txt", 1},
        {"--content no/such/dir", "lexiweave: --content: no such folder: no/such/dir", 1},
        {"--ads missing.json", "lexiweave: --ads: no such file: missing.json", 1},
        {"--define", "lexiweave: option '--define' needs a value", 2},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << c.args << " printed:\n" << r.output;
        EXPECT_NE(r.output.find("--help"), std::string::npos) << c.args;
    }
}

TEST_F(AppTest, DefinePrintsTheWordsCardAndFailsWhenThereIsNone) {
    struct Case {
        std::string word;
        int code;
        std::string start;  // how the printed card begins
    };
    const Case cases[] = {
        {"SUE", 0, "SUE\n\nverb\n  1. institute legal proceedings against; file a suit against\n     \u201C"},
        {"goats", 0, "GOATS\nA form of goat\n\nnoun \u00B7 goat\n  1. any of numerous agile ruminants"},
        {"zzqx", 1, "ZZQX\nNo definition for this word in the offline dictionary"},
        {"ice-cream", 1, "ICE-CREAM\nNo definition"},
    };
    for (const Case& c : cases) {
        RunResult r = Run("--define " + Quote(c.word));
        EXPECT_EQ(r.code, c.code) << c.word << "\n" << r.output;
        EXPECT_EQ(r.output.rfind(c.start, 0), 0u) << c.word << " printed:\n" << r.output;
    }
    // Numbered senses up to the card's limit, then the count of the rest.
    RunResult run = Run("--define run");
    EXPECT_NE(run.output.find("\n  6. "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\n  7. "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" more senses\n"), std::string::npos) << run.output;
    // Nothing of a game run: no data folder, no log, no lock.
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(AppTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    // The first copy holds the folder's lock as long as it runs.
    fs::create_directories(dir_ / "data");
    const int fd = ::open((dir_ / "data" / "lexiweave.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const RunResult second = Run("--headless --frames 2");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.output.find("another copy of the game is already running"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.db")) << "the refused copy touched nothing";
    ::close(fd);
    EXPECT_EQ(Run("--headless --frames 2").code, 0);
}

// Started from the desktop's menu there is no terminal to read the refusal on: the player is told
// in a message box. Runs on a private X server (Xvfb), and only where one with core fonts can run.
TEST_F(AppTest, ASecondCopyStartedFromTheDesktopSaysSoInAMessageBox) {
    if (Shell("command -v Xvfb && command -v xwininfo && command -v xlsfonts").code != 0) {
        GTEST_SKIP() << "needs Xvfb and x11-utils (scripts/setup --bench)";
    }
    // A server of our own on a free display; the game as a desktop starts it (no options); the
    // box looked for among the server's windows; then the game ended by a signal, as a session
    // ending would, and the server by its pid (the box outlives the game until its server goes,
    // holding the output the test reads). A watchdog ends whatever would not stop.
    const testkit::VirtualDisplay display = testkit::StartVirtualDisplay(dir_ / "xvfb.log", "800x600x24");
    struct StopDisplay {
        pid_t pid;
        ~StopDisplay() { testkit::Stop(pid); }
    } stopDisplay{display.pid};
    ASSERT_TRUE(display.error.empty()) << display.error;
    fs::create_directories(dir_ / "data");
    const int fd = ::open((dir_ / "data" / "lexiweave.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::string script =
        "cd " + Quote(dir_.string()) + " && { export DISPLAY=" + display.name +
        "; xvfb=" + std::to_string(display.pid) + ";" +
        " if [ -z \"$(xlsfonts -fn '-*-*-medium-r-normal--*-120-*-*-*-*-*-*' 2>/dev/null)\" ]; then"
        "   echo no-core-fonts; kill $xvfb; exit 0; fi;"
        " (exec env -u SDL_VIDEODRIVER LEXIWEAVE_START_SCENE=EngineShowcase " +
        Quote(LEXIWEAVE_BINARY) + " --data-dir " + Quote((dir_ / "data").string()) +
        ") & game=$!; (sleep 40; kill -KILL $game $xvfb) >/dev/null 2>&1 & dog=$!;"
        " for i in $(seq 200); do xwininfo -root -tree | grep -q '\"Lexiweave cannot start\"' && echo box-shown && "
        "break;"
        " sleep 0.1; done;"
        " kill -TERM $game; wait $game; echo \"exit=$?\"; kill $xvfb $dog; } 2>&1";
    const RunResult r = Shell(script);
    ::close(fd);
    if (r.output.find("no-core-fonts") != std::string::npos) GTEST_SKIP() << "the X server has no core fonts";
    EXPECT_NE(r.output.find("box-shown"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("exit=143"), std::string::npos) << "a signal ends the wait on the box\n" << r.output;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.db")) << "the refused copy touched nothing";
}

TEST_F(AppTest, BadScriptLinesFailBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"screenshot early.png\n\n# a comment\nfly 1 2\n", "script.txt:4: unknown command 'fly'"},
        {"screenshot early.png\ntap 10\n", "script.txt:2: tap: expects tap X Y"},
        {"screenshot early.png\ntap 10 ten\n", "script.txt:2: tap: 'ten' is not a number"},
        {"screenshot early.png\ndrag 1 2 3\n", "script.txt:2: drag: expects drag X1 Y1 X2 Y2 ..."},
        {"screenshot early.png\nwait -1\n", "script.txt:2: wait: '-1' is not a number of seconds"},
        // A typo of a wait would hold the run for a year, or past what a frame count can hold.
        {"screenshot early.png\nwait 3e7\n", "script.txt:2: wait: '3e7' seconds is longer than a day"},
        {"screenshot early.png\nwait 1e10\n", "script.txt:2: wait: '1e10' seconds is longer than a day"},
        {"screenshot early.png\nhold 5 5 86401\n", "script.txt:2: hold: '86401' seconds is longer than a day"},
        {"screenshot early.png\ntap 1e300 5\n", "script.txt:2: tap: '1e300' is not a position on the screen"},
        {"screenshot early.png\ndrag 0 0 -1e30 5\n", "script.txt:2: drag: '-1e30' is not a position on the screen"},
        {"screenshot early.png\nframes 2.5\n", "script.txt:2: frames: '2.5' is not a count of frames"},
        {"screenshot early.png\nkey Hyperspace\n", "script.txt:2: key: unknown key 'Hyperspace'"},
        {"screenshot early.png\nscreenshot\n", "script.txt:2: screenshot: expects screenshot FILE"},
        {"screenshot early.png\nquit now\n", "script.txt:2: quit: expects quit (no arguments)"},
    };
    for (const Case& c : cases) {
        fs::path script = Script(c.script);
        RunResult r = Run("--headless --script script.txt");
        EXPECT_EQ(r.code, 1) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << " printed:\n" << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "early.png")) << "a bad line stops the script before its first line runs";
    }
}

TEST_F(AppTest, AFailingScriptLineReportsItsLineNumber) {
    Script("frames 2\nscreenshot no/such/folder/shot.png\nquit\n");
    RunResult r = Run("--headless --script script.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("script.txt:2: screenshot: cannot write no/such/folder/shot.png"), std::string::npos)
        << r.output;
}

TEST_F(AppTest, ScreenshotAfterFramesHasTheWindowSizeAndIsOpaque) {
    RunResult r = Run("--headless --window 300x400 --frames 3 --screenshot shot.png");
    ASSERT_EQ(r.code, 0) << r.output;
    Png png(dir_ / "shot.png");
    ASSERT_NE(png.s, nullptr);
    EXPECT_EQ(png.s->w, 300);
    EXPECT_EQ(png.s->h, 400);
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 300; x += 29) ASSERT_EQ(png.At(x, y)[3], 255);
}

// The frame-time benchmarks read one line a frame, and the script's marks between them.
TEST_F(AppTest, TheFrameLogHasALineAFrameAndTheScriptsMarks) {
    Script("frames 3\nmark middle\nframes 2\nquit\n");
    RunResult r = Run("--headless --script script.txt", "LEXIWEAVE_FRAME_LOG=frames.log");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(dir_ / "frames.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "# middle");
    for (std::size_t i : {0u, 1u, 2u, 4u, 5u}) {
        double ms = -1;
        int drew = -1;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %d", &ms, &drew), 2) << lines[i];
        EXPECT_GE(ms, 0.0);
        EXPECT_EQ(drew, 0) << "headless frames draw only for a screenshot";
    }
}

TEST_F(AppTest, WithoutADisplayAPlainStartSaysHowToPlayAndFails) {
    RunResult r = Run("", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("there is no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless --script"), std::string::npos) << r.output;
}

TEST_F(AppTest, WithoutADisplayTheAppRunsHeadlessByItself) {
    RunResult r = Run("--frames 2 --screenshot auto.png", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir_ / "auto.png"));
}

// The showcase's button counts taps in its caption: a scripted tap must change those pixels and
// nothing far away from them, and the same script must give the same pictures every time.
TEST_F(AppTest, ScriptedTapOnTheShowcaseButtonChangesItsCaption) {
    Script("# tap the showcase button\n"
           "wait 0.5\n"
           "screenshot before.png\n"
           "tap 270 780\n"
           "wait 0.5\n"
           "screenshot after.png\n"
           "quit\n"
           "frames 100000\n");
    RunResult r = Run("--headless --seed 7 --script script.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    Png before(dir_ / "before.png"), after(dir_ / "after.png");
    ASSERT_NE(before.s, nullptr);
    ASSERT_NE(after.s, nullptr);
    EXPECT_EQ(after.s->w, 540);
    EXPECT_EQ(after.s->h, 960);
    EXPECT_GT(before.Diff(after, {150, 740, 240, 80}), 20) << "the caption changed";
    EXPECT_EQ(before.Diff(after, {0, 0, 540, 200}), 0) << "the title did not";

    fs::rename(dir_ / "after.png", dir_ / "first_after.png");
    RunResult again = Run("--headless --seed 7 --script script.txt");
    ASSERT_EQ(again.code, 0) << again.output;
    Png first(dir_ / "first_after.png"), second(dir_ / "after.png");
    EXPECT_EQ(first.Diff(second, {0, 0, 540, 960}, 0), 0) << "headless runs are repeatable";
}

// The window path on SDL's dummy video driver (a real SDL window with a framebuffer, no display
// needed): the same script must give the same pixels as a headless run.
TEST_F(AppTest, TheWindowShowsWhatHeadlessRunsRender) {
    // Long enough after the tap for its particle burst (timed by the real clock in a window) to end.
    Script("wait 0.3\ntap 270 780\nwait 1.5\nscreenshot shot.png\nquit\n");
    RunResult window = Run("--seed 3 --script script.txt", "env DISPLAY=:none SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(window.code, 0) << window.output;
    fs::rename(dir_ / "shot.png", dir_ / "window.png");
    RunResult headless = Run("--headless --seed 3 --script script.txt");
    ASSERT_EQ(headless.code, 0) << headless.output;
    Png a(dir_ / "window.png"), b(dir_ / "shot.png");
    ASSERT_NE(a.s, nullptr);
    ASSERT_NE(b.s, nullptr);
    ASSERT_EQ(a.s->w, b.s->w);
    ASSERT_EQ(a.s->h, b.s->h);
    EXPECT_EQ(a.Diff(b, {0, 0, a.s->w, a.s->h}, 0), 0);
}

TEST_F(AppTest, TheBackKeyQuitsTheShowcaseAndEndsTheScript) {
    Script("frames 2\nkey back\nscreenshot late.png\n");
    RunResult r = Run("--headless --script script.txt");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(fs::exists(dir_ / "late.png")) << "nothing runs after the app quits";
}

TEST_F(AppTest, SigtermEndsAWindowedRunAtOnceLikeClosingTheWindow) {
    // A window paced to the display, with a minute of script left: the signal, not the script,
    // ends the run, with the exit code of a closed window.
    Script("wait 60\n");
    const auto start = std::chrono::steady_clock::now();
    // The game is the background job itself (exec), so the signal reaches it; a watchdog ends a
    // run that would not stop.
    const RunResult r = Shell("cd " + Quote(dir_.string()) +
                              " && (LEXIWEAVE_START_SCENE=EngineShowcase DISPLAY=:none SDL_VIDEODRIVER=dummy"
                              " SDL_AUDIODRIVER=dummy exec " +
                              Quote(LEXIWEAVE_BINARY) + " --data-dir " + Quote((dir_ / "data").string()) +
                              " --script script.txt) & pid=$!;"
                              " (sleep 40; kill -KILL $pid) >/dev/null 2>&1 & dog=$!;"
                              " sleep 2; kill -TERM $pid; wait $pid; echo \"exit=$?\"; kill $dog 2>/dev/null");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(r.output.find("exit=0"), std::string::npos) << r.output;
    EXPECT_LT(seconds, 30.0) << "the script ran its course instead";
    EXPECT_NE(testkit::ReadFile(dir_ / "data" / "lexiweave.log").find("Quit on signal 15"), std::string::npos);
}
