/*
 * Reads each setting from the preferences store on demand, so no copy here can go stale. Setters
 * write only when the stored value differs or is absent, then raise one shared event. Text size
 * and reduced motion are also pushed into the engine, before that event, so listeners already see
 * them in effect.
 */
#include "framework/ui/PlayerSettings.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/io/Preferences.h"
#include "engine/ui/TextLabel.h"

namespace Tallowcraft {

namespace {

int ClampTextSize(int percent) {
    const int step = PlayerSettings::kTextSizeStep;
    const int clamped = std::clamp(percent, PlayerSettings::kMinTextSize, PlayerSettings::kMaxTextSize);
    // Adding half a step before the integer division rounds to the nearest step: 114 gives 110,
    // 115 gives 120. Clamping first keeps the dividend from going negative.
    return PlayerSettings::kMinTextSize + (clamped - PlayerSettings::kMinTextSize + step / 2) / step * step;
}

bool GetFlag(const char* key) { return engine::Preferences::GetInt(key, 0) != 0; }

void SetFlag(const char* key, bool on) {
    // A missing key reads as off, so the HasKey test lets a first explicit "off" be stored and
    // announced.
    if (GetFlag(key) == on && engine::Preferences::HasKey(key)) return;
    engine::Preferences::SetInt(key, on ? 1 : 0);
    PlayerSettings::OnChanged().Invoke();
}

}  // namespace

engine::UIEvent<>& PlayerSettings::OnChanged() {
    static engine::UIEvent<> changed;
    return changed;
}

int PlayerSettings::TextSizePercent() { return ClampTextSize(engine::Preferences::GetInt(kTextSizeKey, kMinTextSize)); }

void PlayerSettings::SetTextSizePercent(int percent) {
    const int value = ClampTextSize(percent);
    engine::TextLabel::SetTextScale(static_cast<float>(value) / 100.0f);
    // Compares the raw stored number: a stored 113 reads as 110 but is still replaced when 110 is
    // set.
    if (engine::Preferences::HasKey(kTextSizeKey) && engine::Preferences::GetInt(kTextSizeKey) == value) return;
    engine::Preferences::SetInt(kTextSizeKey, value);
    OnChanged().Invoke();
}

bool PlayerSettings::HighContrast() { return GetFlag(kHighContrastKey); }
void PlayerSettings::SetHighContrast(bool on) { SetFlag(kHighContrastKey, on); }
bool PlayerSettings::ColorBlindPalette() { return GetFlag(kColorBlindKey); }
void PlayerSettings::SetColorBlindPalette(bool on) { SetFlag(kColorBlindKey, on); }
bool PlayerSettings::ReducedMotion() { return GetFlag(kReducedMotionKey); }

void PlayerSettings::SetReducedMotion(bool on) {
    engine::Motion::SetReduced(on);
    SetFlag(kReducedMotionKey, on);
}

bool PlayerSettings::SwipeBack() { return GetFlag(kSwipeBackKey); }
void PlayerSettings::SetSwipeBack(bool on) { SetFlag(kSwipeBackKey, on); }

// Writes nothing to the store and raises no event.
void PlayerSettings::Apply() {
    engine::TextLabel::SetTextScale(static_cast<float>(TextSizePercent()) / 100.0f);
    engine::Motion::SetReduced(ReducedMotion());
}

}  // namespace Tallowcraft
