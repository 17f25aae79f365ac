#pragma once
// The house ad's popup has the keyboard while it shows, as the ad network's ads do: Escape closes
// it (as its close control does), Tab, Shift+Tab and the arrows walk its two controls with a
// ring of its own (the game's ring is drawn under the popup's canvas), Enter presses the one in
// focus, and no key reaches the game under it.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputRouter.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace Lexiweave {

class HouseAdKeys : public engine::Component {
public:
    // Above the game's key handlers, below an ad card's (which would show over the popup).
    static constexpr int kKeyPriority = 900'000;

    struct Stop {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::SceneObject> ring;
    };
    // In reading order.
    std::vector<Stop> stops;
    // What the back key does: the close control's action.
    std::function<void()> onBack;

    bool HandleKey(const engine::KeyEvent& key);
    engine::Button* Focused() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void FocusAt(std::size_t index);

    std::size_t focused_ = static_cast<std::size_t>(-1);
    int keyHandler_ = 0;
};

}  // namespace Lexiweave
