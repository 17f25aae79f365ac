/*
 * Moves a hand over the wheel's letters in timed rounds. Trace turns the word into a list of
 * positions, shows the hand and restarts the clock; OnUpdate advances that clock and, when a round
 * ends, wraps it and reads the positions again. Place works out the whole picture (position, fade,
 * size and trail) from the round time and the stored path, so nothing has to be carried over from
 * the previous frame.
 */
#include "game/board/TutorialHand.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/Motion.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Utilities.h"
#include "game/board/LetterUI.h"
#include "game/board/LetterWheel.h"
#include "game/board/UILine.h"

namespace Lexiweave {

namespace {

// Compares without regard to case; a label that is not exactly one byte long matches nothing. The
// casts matter because toupper is undefined for negative char values.
bool SameLetter(const std::string& shown, char c) {
    return shown.size() == 1 &&
           std::toupper(static_cast<unsigned char>(shown[0])) == std::toupper(static_cast<unsigned char>(c));
}

// Eases in and out with zero speed at both ends: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives
// 1.
float Smooth(float k) { return k * k * (3.0f - 2.0f * k); }

}  // namespace

void TutorialHand::Trace(const std::string& newWord) {
    word = newWord;
    tracing = !word.empty();
    time = 0.0f;
    path = LetterPath();
    Show(tracing);
    if (tracing) Place(0.0f);
}

void TutorialHand::Stop() {
    tracing = false;
    Show(false);
}

void TutorialHand::Show(bool shown) {
    if (engine::LayoutRect* h = hand.Get()) h->Object().SetActive(shown);
    if (UILine* line = trail.Get()) {
        // Cleared on showing as well as hiding, so a new word does not begin with the previous
        // word's trail.
        line->SetPoints({});
        line->Object().SetActive(shown);
    }
}

std::vector<engine::Vec2> TutorialHand::LetterPath() const {
    std::vector<engine::Vec2> out;
    const LetterWheel* w = wheel.Get();
    const engine::LayoutRect* h = hand.Get();
    const engine::SceneObject* parent = h ? h->Object().Parent() : nullptr;
    const engine::LayoutRect* space = parent ? engine::LayoutRect::Of(*parent) : nullptr;
    if (w == nullptr || space == nullptr) return out;
    // A wheel letter serves once per word, so a doubled letter needs two separate wheel letters.
    std::vector<bool> used(w->LetterUIs().size(), false);
    for (char c : word) {
        bool found = false;
        for (std::size_t i = 0; i < used.size() && !found; ++i) {
            const LetterUI* letter = w->LetterUIs()[i].Get();
            if (used[i] || letter == nullptr || !letter->letterText || !SameLetter(letter->letterText->Text(), c))
                continue;
            const engine::LayoutRect* rect = engine::LayoutRect::Of(letter->Object());
            if (rect == nullptr) continue;
            used[i] = true;
            found = true;
            out.push_back(Tallowcraft::Utilities::SwitchToRectTransform(*rect, *space));
        }
        if (!found) return {};
    }
    return out;
}

float TutorialHand::RoundSeconds() const {
    // A word of n letters has n - 1 moves. With the default timings three letters take 0.35 + 2 *
    // 0.5 + 0.45 + 0.35 + 0.6 = 2.75 seconds.
    const int steps = std::max(0, static_cast<int>(word.size()) - 1);
    return appearSeconds + secondsPerLetter * static_cast<float>(steps) + holdSeconds + fadeSeconds + restSeconds;
}

void TutorialHand::OnUpdate() {
    if (!tracing) return;
    time += engine::Time::Delta();
    const float round = RoundSeconds();
    if (time >= round) {
        // The remainder is kept instead of restarting at zero, so the rhythm does not drift with
        // the frame rate.
        time = std::fmod(time, round);
        // The letters may have moved (a shuffle): the next round follows them.
        path = LetterPath();
    }
    Place(time);
}

void TutorialHand::Place(float t) {
    engine::LayoutRect* h = hand.Get();
    if (h == nullptr || path.empty()) return;
    const bool reduced = engine::Motion::Reduced();
    const int steps = static_cast<int>(path.size()) - 1;
    const float moving = secondsPerLetter * static_cast<float>(steps);
    // Where along the word the finger is: letter index plus the part of the way to the next one.
    float along = 0.0f;
    if (t > appearSeconds)
        along = std::min((t - appearSeconds) / std::max(secondsPerLetter, 1e-3f), static_cast<float>(steps));
    // Stopping one short of the last letter leaves a next letter to move to. With three letters
    // and default timings, t = 1.1 gives along 1.5, so at 1 and part 0.5; at the end along is 2,
    // so at stays 1 and part becomes 1, which is the last letter.
    const int at = std::min(static_cast<int>(along), std::max(steps - 1, 0));
    float part = steps > 0 ? along - static_cast<float>(at) : 0.0f;
    part = reduced ? (part >= 1.0f ? 1.0f : 0.0f) : Smooth(std::clamp(part, 0.0f, 1.0f));
    const engine::Vec2 from = path[static_cast<std::size_t>(at)];
    const engine::Vec2 to = path[static_cast<std::size_t>(std::min(at + 1, steps))];
    const engine::Vec2 finger = steps > 0 ? engine::Vec2::Lerp(from, to, part) : from;
    h->SetAnchoredPosition(finger);

    // In, along, held, out, at rest.
    float alpha = 1.0f;
    if (t < appearSeconds) alpha = reduced ? 1.0f : t / std::max(appearSeconds, 1e-3f);
    const float fadeFrom = appearSeconds + moving + holdSeconds;
    // The upper limit on the progress holds alpha at 0 through the rest. For three letters the
    // fade runs from 1.8 to 2.15 seconds and the hand stays hidden until 2.75.
    if (t >= fadeFrom) alpha = reduced ? 0.0f : 1.0f - std::min((t - fadeFrom) / std::max(fadeSeconds, 1e-3f), 1.0f);
    engine::GroupAlpha* group = h->Object().GetComponent<engine::GroupAlpha>();
    if (group == nullptr) group = h->Object().AddComponent<engine::GroupAlpha>();
    group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    // A press shows as the hand a little smaller while it moves.
    const float pressed = t >= appearSeconds && t < fadeFrom ? 0.9f : 1.0f;
    h->Object().localScale = {pressed, pressed, 1.0f};

    if (UILine* line = trail.Get()) {
        std::vector<engine::Vec2> points;
        if (t >= appearSeconds && t < fadeFrom + fadeSeconds) {
            // The trail is the letters already passed plus the finger itself; outside the traced
            // part of the round the list stays empty and wipes the line.
            for (int i = 0; i <= at; ++i) points.push_back(path[static_cast<std::size_t>(i)]);
            points.push_back(finger);
        }
        line->SetPoints(points);
        engine::Color c = line->GetColor();
        c.a = 0.55f * group->alpha;
        line->SetColor(c);
    }
}

}  // namespace Lexiweave
