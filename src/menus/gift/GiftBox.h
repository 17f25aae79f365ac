#pragma once
// One gift box of the daily-gift popup: a base, a lid and, hidden inside, the holder of the gift
// (its picture and amount). Opening lifts the lid away, raises the holder and fades the base.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "engine/ui/Picture.h"
#include "framework/ui/UIComponentBase.h"

namespace engine {
class Button;
}

namespace Tallowcraft {

class GiftBox : public UIComponentBase {
public:
    engine::Ref<engine::LayoutRect> giftBase;
    engine::Ref<engine::LayoutRect> giftTop;
    engine::Ref<engine::LayoutRect> giftContainer;
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::TextLabel> giftAmountText;

    // The rect of the gift's picture: where the coins of the gift fly from.
    engine::LayoutRect* CoinMarker() const;
    // The box's own button.
    engine::Button* BoxButton() const;

    // Shows the gift and plays the opening; ends when the base has faded.
    engine::Routine PlayOpenAnimation(std::shared_ptr<const engine::Picture> giftSprite, int giftAmount);

    // Puts the box back as it was built, closed, where it stood (a popup shown again after a pick).
    void Restore();

    void VisitRefs(engine::RefVisitor& v) override;

private:
    // How the box looked when it was first asked to restore, before anything had moved it.
    struct Placement {
        bool kept = false;
        engine::Ref<engine::SceneObject> parent;
        int siblingIndex = 0;
        engine::Vec2 position;
        engine::Vec3 scale;
        engine::Vec2 topPosition;
        engine::Vec2 containerPosition;
    };
    void Remember();
    Placement placement;
};

}  // namespace Tallowcraft
