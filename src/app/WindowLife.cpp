/*
 * Two flags, minimised and in background, turn window changes and clock readings into one Change
 * for each transition. Both reset only through SetMinimised(false).
 */
#include "app/WindowLife.h"

#include <algorithm>

namespace Lexiweave {

WindowLife::Change WindowLife::SetMinimised(bool minimised, double now) {
    // A repeated report keeps the first minimisedAt_, so it cannot put off the background gate.
    if (minimised == minimised_) return Change::None;
    minimised_ = minimised;
    if (minimised) {
        minimisedAt_ = now;
        return Change::Minimised;
    }
    if (background_) {
        background_ = false;
        return Change::CameBack;
    }
    return Change::Restored;
}

WindowLife::Change WindowLife::Tick(double now) {
    // With a gate of 300 s and minimised at 100, Tick first answers at 400, and only once.
    if (!minimised_ || background_ || now - minimisedAt_ < backgroundAfter_) return Change::None;
    background_ = true;
    return Change::WentToBackground;
}

double WindowLife::SecondsUntilBackground(double now) const {
    if (!minimised_ || background_) return std::numeric_limits<double>::infinity();
    return std::max(0.0, minimisedAt_ + backgroundAfter_ - now);
}

}  // namespace Lexiweave
