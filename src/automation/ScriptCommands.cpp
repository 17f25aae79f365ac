/*
 * Builds the table that maps a command's name to a usage text, a check and an action, and fills it
 * with the built-in commands. The check sees the arguments when the script is read and returns an
 * error text, empty when they are fine; the action runs later against the ScriptHost. Actions
 * parse the same strings again and index them without testing the size, so a command must pass its
 * check before it is run. What depends on the live scene, such as a button or the current screen,
 * is settled in the action, which throws std::runtime_error on failure.
 */
#include "automation/ScriptCommands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "automation/ButtonFinder.h"
#include "automation/SpellCommand.h"
#include "engine/ui/Keys.h"
#include "engine/ui/Screen.h"
#include "framework/ui/ScreenManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/LocalAdNetwork.h"

namespace Lexiweave {

namespace {

// Serves commands with a fixed number of arguments. The usage text becomes part of the message, so
// "wait" with nothing after it reports "expects wait SECONDS".
std::string CheckCount(const ScriptArgs& args, std::size_t n, const char* usage) {
    if (args.size() == n) return "";
    return std::string("expects ") + usage;
}

// Far past any window, yet small enough that a drag's steps and a float hold it.
constexpr double kFarthestPoint = 100000.0;

// Accepts a flat list of X Y pairs with at least minPoints of them. With minPoints 2, four or six
// arguments pass, while two are too few and five leave an X without its Y.
std::string CheckPoints(const ScriptArgs& args, std::size_t minPoints, const char* usage) {
    if (args.size() < minPoints * 2 || args.size() % 2 != 0) return std::string("expects ") + usage;
    for (const auto& a : args) {
        double v;
        if (!ScriptCommands::ParseNumber(a, v)) return "'" + a + "' is not a number";
        // The limit applies to the size of the value, so a negative position off the window's edge
        // passes too, down to -100000.
        if (std::fabs(v) > kFarthestPoint) return "'" + a + "' is not a position on the screen";
    }
    return "";
}

// Pairs up arguments that CheckPoints has already accepted: "10 20 30 40" gives (10, 20) and (30,
// 40). The results of ParseNumber are ignored here, so unchecked text would silently become 0, and
// a last argument without a partner would be dropped.
std::vector<engine::Vec2> Points(const ScriptArgs& args) {
    std::vector<engine::Vec2> pts;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        double x = 0, y = 0;
        ScriptCommands::ParseNumber(args[i], x);
        ScriptCommands::ParseNumber(args[i + 1], y);
        pts.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return pts;
}

// Lets a misspelt key name fail when the script is read instead of when the key is pressed.
bool KnownKey(const std::string& name) { return engine::KeyChordFromName(name).has_value(); }

// A drag moves in steps of at most this many window pixels, one frame each, so a handler that
// samples the pointer (a letter wheel) sees the path and not only its corners.
constexpr float kDragStep = 8.0f;

}  // namespace

// Succeeds when strtod consumes the whole token, so "12px" fails because parsing stops at the "p".
// On failure out keeps its old value, which is why callers that ignore the result set it to 0
// first.
bool ScriptCommands::ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod reports overflow through errno but does not clear it on success, so an error left by
    // an earlier call would otherwise reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // A value such as 1e999 is caught by errno. The words "inf" and "nan" are valid input to
    // strtod and set no error, so isfinite has to turn them away.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Follows the same rules as ParseNumber for whole numbers in base 10: "1.5" and "1e3" fail because
// strtoll stops before the end, and a value beyond long long sets errno.
bool ScriptCommands::ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

// Both bounds are inclusive: with the default shortest, "0" and "86400" are accepted, while "-1"
// and "86401" each get their own message.
std::string ScriptCommands::SecondsProblem(const std::string& text, double shortest) {
    double s = 0;
    if (!ParseNumber(text, s) || s < shortest) return "'" + text + "' is not a number of seconds";
    // A run that long is a typo (3e7 for 3), not a plan: it would hold the machine for years.
    if (s > kLongestWaitSeconds) return "'" + text + "' seconds is longer than a day (at most 86400)";
    return "";
}

// The table is built on the first call and shared by later callers, so a command registered here
// is visible to whoever uses the default table. A ScriptCommands object made separately has its
// own entries.
ScriptCommands& ScriptCommands::Instance() {
    static ScriptCommands table;
    return table;
}

// Assigning through operator[] overwrites an existing entry in place, so a pointer that Find
// returned earlier for that name then sees the new command.
void ScriptCommands::Register(const std::string& name, ScriptCommand command) { commands_[name] = std::move(command); }

// Returns null for an unknown name. The pointer refers to the entry inside the map and stays valid
// while other commands are added, because std::map does not move its nodes.
const ScriptCommand* ScriptCommands::Find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

// The names come out in sorted order, as the map keeps them, not in the order of registration.
std::vector<std::string> ScriptCommands::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, cmd] : commands_) names.push_back(name);
    return names;
}

// The check lambdas that declare no return type must return std::string from each branch, hence
// std::string() where a bare "" would deduce a different type and fail to compile.
ScriptCommands::ScriptCommands() {
    Register("wait", {"wait SECONDS",
                      [](const ScriptArgs& a) {
                          if (auto e = CheckCount(a, 1, "wait SECONDS"); !e.empty()) return e;
                          return SecondsProblem(a[0]);
                      },
                      [](ScriptHost& host, const ScriptArgs& a) {
                          double s = 0;
                          ParseNumber(a[0], s);
                          host.Wait(s);
                      }});
    Register("frames", {"frames N",
                        [](const ScriptArgs& a) {
                            if (auto e = CheckCount(a, 1, "frames N"); !e.empty()) return e;
                            long long n;
                            // The upper bound also keeps the count within an int, so the cast in
                            // the action below loses nothing.
                            if (!ParseInt(a[0], n) || n < 0 || n > 10'000'000) {
                                return "'" + a[0] + "' is not a count of frames";
                            }
                            return std::string();
                        },
                        [](ScriptHost& host, const ScriptArgs& a) {
                            long long n = 0;
                            ParseInt(a[0], n);
                            host.Frames(static_cast<int>(n));
                        }});
    // A tap at a point, or on a button named as the scene names it ("PlayButton", or with a
    // parent when two share a name: "LevelCompletePopup/BackButton").
    Register("tap", {"tap X Y | tap BUTTON",
                     [](const ScriptArgs& a) {
                         if (a.size() == 1) {
                             double v;
                             // A single number is most likely a point with its Y forgotten, so
                             // "tap 270" is refused instead of being looked up as a button called
                             // 270.
                             if (ParseNumber(a[0], v)) return std::string("expects tap X Y or tap BUTTON");
                             // A button's name is accepted unseen, since the scene at reading time
                             // says nothing about the scene when this line runs. A wrong name
                             // therefore fails in the action.
                             return std::string();
                         }
                         if (a.size() != 2) return std::string("expects tap X Y or tap BUTTON");
                         return CheckPoints(a, 1, "tap X Y");
                     },
                     [](ScriptHost& host, const ScriptArgs& a) {
                         engine::Vec2 p;
                         if (a.size() == 1) {
                             const ButtonHit hit = FindReachableButton(a[0]);
                             if (!hit.found) throw std::runtime_error("tap " + a[0] + ": " + hit.problem);
                             // Screen pixels to the script's window coordinates.
                             const engine::Vec2 window = host.ScreenSize();
                             // The ratio of the widths scales both axes. With a screen 1080 pixels
                             // wide and a window of 540 it is 2, so a button at (540, 960) is
                             // tapped at (270, 480). A window without width falls back to 1 to
                             // avoid dividing by zero.
                             const float perWindow =
                                 window.x > 0 ? static_cast<float>(engine::Screen::Width()) / window.x : 1.0f;
                             p = hit.screen / perWindow;
                         } else {
                             p = Points(a)[0];
                         }
                         host.PointerDown(p);
                         host.PointerUp(p);
                     }});
    Register("hold", {"hold X Y SECONDS",
                      [](const ScriptArgs& a) {
                          if (a.size() != 3) return std::string("expects hold X Y SECONDS");
                          // Just the first two arguments go to CheckPoints; with the seconds
                          // included the list would have an odd length and be refused.
                          if (auto e = CheckPoints(ScriptArgs(a.begin(), a.begin() + 2), 1, "hold X Y SECONDS");
                              !e.empty()) {
                              return e;
                          }
                          return SecondsProblem(a[2]);
                      },
                      [](ScriptHost& host, const ScriptArgs& a) {
                          // A press held in place (the claw's move controls act while held).
                          const engine::Vec2 p = Points(ScriptArgs(a.begin(), a.begin() + 2))[0];
                          double s = 0;
                          ParseNumber(a[2], s);
                          // The wait lies between press and release, so the frames it runs see the
                          // pointer down at p.
                          host.PointerDown(p);
                          host.Wait(s);
                          host.PointerUp(p);
                      }});
    Register("drag",
             {"drag X1 Y1 X2 Y2 ...", [](const ScriptArgs& a) { return CheckPoints(a, 2, "drag X1 Y1 X2 Y2 ..."); },
              [](ScriptHost& host, const ScriptArgs& a) {
                  std::vector<engine::Vec2> pts = Points(a);
                  // The pointer goes down once and stays down through the corners, so the whole
                  // list is one gesture and not a drag per leg.
                  host.PointerDown(pts.front());
                  for (std::size_t i = 1; i < pts.size(); ++i) {
                      // A leg of 100 pixels gives 100 / 8 = 12.5, rounded up to 13 moves of about
                      // 7.7 pixels. Two equal points give 0, raised to 1, which keeps the division
                      // below valid.
                      engine::Vec2 from = pts[i - 1], to = pts[i];
                      int steps =
                          std::max(1, static_cast<int>(std::ceil(engine::Vec2::Distance(from, to) / kDragStep)));
                      // Counting starts at 1 because the pointer is already at the leg's start,
                      // and ends at steps so that the last move lands on the corner itself.
                      for (int s = 1; s <= steps; ++s) {
                          host.PointerMove(engine::Vec2::Lerp(from, to, static_cast<float>(s) / steps));
                      }
                  }
                  host.PointerUp(pts.back());
              }});
    // A mouse wheel over a point: STEPS notches, positive up (what is above comes into view).
    Register("scroll", {"scroll X Y STEPS",
                        [](const ScriptArgs& a) {
                            if (a.size() != 3) return std::string("expects scroll X Y STEPS");
                            for (const auto& v : a) {
                                double d;
                                if (!ParseNumber(v, d)) return "'" + v + "' is not a number";
                            }
                            return std::string();
                        },
                        [](ScriptHost& host, const ScriptArgs& a) {
                            const engine::Vec2 p = Points(ScriptArgs(a.begin(), a.begin() + 2))[0];
                            double steps = 0;
                            ParseNumber(a[2], steps);
                            // The notches go into y alone: "scroll 270 480 -3" sends (0, -3), a
                            // turn downwards.
                            host.Scroll(p, {0.0f, static_cast<float>(steps)});
                        }});
    // The mouse resting over a point (a tooltip shows after a moment there).
    Register("hover", {"hover X Y", [](const ScriptArgs& a) { return CheckPoints(a, 1, "hover X Y"); },
                       [](ScriptHost& host, const ScriptArgs& a) { host.Hover(Points(a)[0]); }});
    Register("key", {"key NAME",
                     [](const ScriptArgs& a) {
                         if (auto e = CheckCount(a, 1, "key NAME"); !e.empty()) return e;
                         // The count is tested first, because a[0] does not exist when no name was
                         // given.
                         if (!KnownKey(a[0])) return "unknown key '" + a[0] + "'";
                         return std::string();
                     },
                     [](ScriptHost& host, const ScriptArgs& a) { host.Key(a[0]); }});
    // Types a word on the keyboard, a key a frame, then Enter: the keyboard's way to spell it.
    // Unlike spell it never fails for a letter the wheel lacks; the wheel refuses that key.
    Register("type", {"type WORD",
                      [](const ScriptArgs& a) {
                          if (a.size() != 1) return std::string("expects type WORD");
                          for (char c : a[0]) {
                              // The cast matters for bytes above 127: where char is signed they
                              // are negative, and std::isalpha is undefined for such values.
                              if (!std::isalpha(static_cast<unsigned char>(c))) {
                                  return "'" + a[0] + "' is not a word of letters";
                              }
                          }
                          return std::string();
                      },
                      [](ScriptHost& host, const ScriptArgs& a) {
                          // Keys the wheel cannot take would go nowhere, and the script would not say so.
                          if (const std::string covered = WheelUnreachable(); !covered.empty()) {
                              throw std::runtime_error("type " + a[0] + ": " + covered);
                          }
                          // Key names for letters are capitals, so "cat" is sent as C, A, T and
                          // then Return.
                          for (char c : a[0])
                              host.Key(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))));
                          host.Key("Return");
                      }});
    // The device back key (Escape on a desktop).
    Register("back", {"back", [](const ScriptArgs& a) { return CheckCount(a, 0, "back (no arguments)"); },
                      [](ScriptHost& host, const ScriptArgs&) { host.Key("Escape"); }});
    Register("expect-screen",
             {"expect-screen ID", [](const ScriptArgs& a) { return CheckCount(a, 1, "expect-screen ID"); },
              [](ScriptHost&, const ScriptArgs& a) {
                  // Exists is asked before Instance, and a missing manager counts as an empty
                  // screen name, reported as "none".
                  ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
                  const std::string current = screens ? screens->CurrentScreenId() : std::string();
                  // The name is compared once, at this moment and exactly as written. A script
                  // that has just started a change of screen needs a wait or some frames before
                  // this command.
                  if (current == a[0]) return;
                  throw std::runtime_error("expect-screen " + a[0] + ": the screen shown is " +
                                           (current.empty() ? std::string("none") : "'" + current + "'"));
              }});
    Register("screenshot", {"screenshot FILE", [](const ScriptArgs& a) { return CheckCount(a, 1, "screenshot FILE"); },
                            [](ScriptHost& host, const ScriptArgs& a) { host.Screenshot(a[0]); }});
    Register("close-ad", {"close-ad", [](const ScriptArgs& a) { return CheckCount(a, 0, "close-ad (no arguments)"); },
                          [](ScriptHost& host, const ScriptArgs&) {
                              // The cast gives null both when there is no current SDK and when it
                              // is of another type, so the two cases share one error.
                              auto* network = dynamic_cast<platform::LocalAdNetwork*>(platform::AdSdk::Current());
                              if (network == nullptr) throw std::runtime_error("close-ad: no ad network runs");
                              // As its close control would: a rewarded ad pays only if it has played to its end.
                              if (!network->CloseShownAd()) throw std::runtime_error("close-ad: no ad is showing");
                              // The game hears of the closed ad in the next frame.
                              host.Frames(1);
                          }});
    Register("mark", {"mark NAME", [](const ScriptArgs& a) { return CheckCount(a, 1, "mark NAME"); },
                      [](ScriptHost& host, const ScriptArgs& a) { host.Mark(a[0]); }});
    Register("quit", {"quit", [](const ScriptArgs& a) { return CheckCount(a, 0, "quit (no arguments)"); },
                      [](ScriptHost& host, const ScriptArgs&) { host.Quit(); }});
}

}  // namespace Lexiweave
