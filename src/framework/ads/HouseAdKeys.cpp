/*
 * Holds the keyboard between OnEnable and OnDisable through one registered key handler. HandleKey
 * answers true on every path, even for keys it ignores, which is what keeps them from the game.
 * focused_ links the walking keys to Enter: FocusAt sets it and lights the matching ring, and
 * Focused turns it back into a button.
 */
#include "framework/ads/HouseAdKeys.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"

namespace Lexiweave {

using engine::Key;

void HouseAdKeys::FocusAt(std::size_t index) {
    focused_ = index;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (engine::SceneObject* ring = stops[i].ring.Get()) ring->SetActive(i == index);
    }
}

engine::Button* HouseAdKeys::Focused() const {
    // An index past the end means no focus, so Enter and Space then press nothing.
    return focused_ < stops.size() ? stops[focused_].button.Get() : nullptr;
}

bool HouseAdKeys::HandleKey(const engine::KeyEvent& key) {
    switch (key.key) {
        case Key::Escape:
        case Key::Back:
            if (onBack) onBack();
            return true;
        case Key::Tab:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            if (!stops.empty()) FocusAt(engine::RingStep(focused_, stops.size(), engine::StepsBackwards(key)));
            return true;
        }
        case Key::Enter:
        case Key::Space:
            if (engine::Button* b = Focused()) b->Press();
            return true;
        default:
            // Letters and digits would play the game under the popup.
            return true;
    }
}

void HouseAdKeys::OnEnable() {
    // The largest size_t matches no stop, so each showing starts with all rings off.
    FocusAt(static_cast<std::size_t>(-1));
    // A nonzero id means a handler is registered already; a second one would lose the first id.
    if (keyHandler_ != 0) return;
    keyHandler_ = engine::InputRouter::Instance().AddKeyHandler(
        [self = engine::Ref<HouseAdKeys>(this)](const engine::KeyEvent& k) { return self && self->HandleKey(k); },
        kKeyPriority);
}

void HouseAdKeys::OnDisable() {
    if (keyHandler_ != 0) engine::InputRouter::Instance().RemoveKeyHandler(keyHandler_);
    // Zero lets the next OnEnable register again.
    keyHandler_ = 0;
}

void HouseAdKeys::VisitRefs(engine::RefVisitor& v) {
    for (Stop& s : stops) v(s.button)(s.ring);
}

}  // namespace Lexiweave
