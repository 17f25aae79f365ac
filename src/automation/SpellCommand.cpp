/*
 * Spells a word by swiping over the letter wheel as a finger would, and explains in the error why
 * a swipe cannot work. SpellOnWheel waits for the letters to settle, has SpellPath plan the points
 * in wheel units, asks WheelUnreachable whether something lies on top, and then converts the
 * points to window coordinates and moves the pointer along them. The order matters, since the path
 * is planned from the letters' positions at that moment.
 */
#include "automation/SpellCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "automation/ScriptCommands.h"
#include "automation/ScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/Popup.h"
#include "game/board/LetterWheel.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/LocalAdNetwork.h"

namespace Lexiweave {

using engine::Vec2;

namespace {

// Window pixels per pointer move, as the drag command moves.
constexpr float kStep = 8.0f;
// Frames to wait for a shuffle animation to end before giving up.
constexpr int kMaxWaitFrames = 120;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string UpperText(const std::string& s) {
    std::string out;
    for (char c : s) out += Upper(c);
    return out;
}

// Projects p onto the line and clamps to the ends. From (0, 0) to (10, 0), the point (4, 3) gives
// t = 0.4 and distance 3, while (13, 4) gives 1.3, clamped to 1, and distance 5. A segment without
// length measures to a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    const float t = len2 > 0.0f ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Gathers the wheel's letters for the error message, skipping entries whose object or label is
// gone.
std::string LettersOf(const LetterWheel& wheel) {
    std::string s;
    for (const auto& ref : wheel.LetterUIs()) {
        if (const LetterUI* l = ref.Get(); l && l->letterText) s += l->letterText->Text();
    }
    return s;
}

}  // namespace

std::string WheelUnreachable() {
    if (!engine::Engine::HasCurrent()) return "the game is not running";
    auto* network = dynamic_cast<platform::LocalAdNetwork*>(platform::AdSdk::Current());
    if (network && network->IsShowingAd()) return "a full-screen ad covers the wheel";
    const LetterWheel* wheel = engine::Engine::Current().FindActive<LetterWheel>();
    if (!wheel || !wheel->RectT()) return "there is no letter wheel on screen";
    // What a finger would press at the wheel's middle: the wheel itself, or what lies over it.
    const Vec2 centre = engine::LayoutRect::WorldToScreenPoint(nullptr, wheel->RectT()->WorldPosition());
    const engine::Graphic* top = engine::InputRouter::Instance().Raycast(centre);
    // A hit on a child of the wheel, such as a letter tile, counts as reaching the wheel.
    if (top && (&top->Object() == &wheel->Object() || top->Object().IsDescendantOf(&wheel->Object()))) return "";
    if (!top) return "the letter wheel is not on screen";
    // The hit is often a picture deep inside a popup, so the walk up through the parents finds the
    // popup whose name is worth reporting.
    for (const engine::SceneObject* o = &top->Object(); o; o = o->Parent()) {
        if (o->GetComponent<Tallowcraft::Popup>()) return "the popup " + o->Name() + " covers the wheel";
    }
    return "the letter wheel is covered by " + top->Object().Name() + " or not on screen";
}

// Works in two passes: the first assigns a wheel letter to each character, the second joins their
// centres and adds the detours. Splitting them means a missing letter is found before a path is
// begun.
std::vector<Vec2> SpellPath(const LetterWheel& wheel, const std::string& word, char& missing) {
    const auto& letters = wheel.LetterUIs();
    std::vector<Vec2> centres;
    std::vector<std::string> texts;
    for (const auto& ref : letters) {
        const LetterUI* l = ref.Get();
        // A vanished letter still gets an entry, so that the index stays the same in letters,
        // centres and texts; its empty text cannot match a character.
        centres.push_back(l && l->RectT() ? l->RectT()->AnchoredPosition() : Vec2{});
        texts.push_back(l && l->letterText ? UpperText(l->letterText->Text()) : std::string());
    }
    std::vector<bool> used(letters.size(), false);
    std::vector<std::size_t> order;
    for (char c : word) {
        const std::string want(1, Upper(c));
        std::size_t found = letters.size();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // The first unused match wins, and each tile serves once: "noon" needs two N tiles and
            // two O tiles.
            if (!used[i] && texts[i] == want) {
                found = i;
                break;
            }
        }
        if (found == letters.size()) {
            missing = c;
            return {};
        }
        used[found] = true;
        order.push_back(found);
    }

    std::vector<Vec2> path;
    std::vector<bool> taken(letters.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Vec2 to = centres[order[k]];
        if (k > 0) {
            const Vec2 from = path.back();
            bool brushes = false;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                // Letters already passed and the target itself do not count as in the way; the
                // rest would be picked up by mistake.
                if (taken[i] || i == order[k]) continue;
                // The extra tenth widens the berth: a selectThreshold of 50 makes 55. Going from
                // (0, 100) to (87, -50) passes a letter at (87, 50) at about 50, so the path turns
                // through (0, 0).
                if (DistanceToSegment(centres[i], from, to) <= wheel.selectThreshold * 1.1f) brushes = true;
            }
            if (brushes) path.push_back(Vec2{0, 0});
        }
        path.push_back(to);
        taken[order[k]] = true;
    }
    return path;
}

void SpellOnWheel(ScriptHost& host, const std::string& word) {
    const std::string what = "spell " + word + ": ";
    if (!engine::Engine::HasCurrent()) throw std::runtime_error(what + "the game is not running");
    LetterWheel* wheel = engine::Engine::Current().FindActive<LetterWheel>();
    if (!wheel || !wheel->RectT()) throw std::runtime_error(what + "there is no letter wheel on screen");
    for (int i = 0; i < kMaxWaitFrames && wheel->IsAnimatingLetters(); ++i) host.Frames(1);
    // The loop above can end by running out of frames, so the state is asked again. Centres read
    // during the animation would be out of date by the time the pointer arrived.
    if (wheel->IsAnimatingLetters()) throw std::runtime_error(what + "the letters are still moving");

    char missing = 0;
    const std::vector<Vec2> path = SpellPath(*wheel, word, missing);
    if (path.empty()) {
        throw std::runtime_error(what + "the wheel's letters " + LettersOf(*wheel) + " have no '" +
                                 std::string(1, missing) + "' for it");
    }
    // A swipe that lands on something else would fail without saying why.
    if (const std::string covered = WheelUnreachable(); !covered.empty()) throw std::runtime_error(what + covered);

    // Wheel units to window coordinates: world units of the overlay canvas are screen pixels.
    const Vec2 window = host.ScreenSize();
    const float pixelsPerWindow = window.x > 0 ? static_cast<float>(engine::Screen::Width()) / window.x : 1.0f;
    // Applies the wheel's world matrix, so its position and scale are included, then divides by
    // the same width ratio for both axes.
    auto toWindow = [&](Vec2 local) {
        const Vec2 world = wheel->RectT()->WorldMatrix().Apply(local);
        return engine::LayoutRect::WorldToScreenPoint(nullptr, world) / pixelsPerWindow;
    };

    Vec2 at = toWindow(path.front());
    host.PointerDown(at);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 to = toWindow(path[i]);
        const int steps = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(at, to) / kStep)));
        for (int s = 1; s <= steps; ++s) host.PointerMove(Vec2::Lerp(at, to, static_cast<float>(s) / steps));
        at = to;
    }
    // Read while the pointer is still down, because the release ends the swipe and the selection
    // need not outlast it.
    const std::string selected = wheel->GetSelectedWord();
    host.PointerUp(at);
    // Compared without regard to case, and after the release, so a failed swipe does not leave the
    // pointer pressed.
    if (UpperText(selected) != UpperText(word)) {
        throw std::runtime_error(what + "the swipe selected '" + selected + "' instead");
    }
}

// The check looks at the form of the word; whether the wheel has its letters is known when the
// swipe runs.
void RegisterSpellCommand(ScriptCommands& commands) {
    commands.Register("spell", {"spell WORD",
                                [](const ScriptArgs& a) {
                                    if (a.size() != 1) return std::string("expects spell WORD");
                                    for (char c : a[0]) {
                                        if (!std::isalpha(static_cast<unsigned char>(c))) {
                                            return "'" + a[0] + "' is not a word of letters";
                                        }
                                    }
                                    return std::string();
                                },
                                [](ScriptHost& host, const ScriptArgs& a) { SpellOnWheel(host, a[0]); }});
}

}  // namespace Lexiweave
