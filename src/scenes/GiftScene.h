#pragma once
// The daily gift in "Main_Grid": its manager with the gift list, the popup of three gift boxes
// registered as "daily_gift", the home screen's gift button that opens it, and the offer that
// opens it by itself on the home screen when a gift is due.

#include "engine/core/Forward.h"

namespace engine {
class Button;
}

namespace Tallowcraft {
class DailyGiftManager;
class DailyGiftPopup;
class PopupManager;
}  // namespace Tallowcraft

namespace Lexiweave::GiftScene {

inline constexpr const char* kPopupId = "daily_gift";

struct DailyGift {
    Tallowcraft::DailyGiftManager* manager = nullptr;
    Tallowcraft::DailyGiftPopup* popup = nullptr;
};

// Call before the popup manager starts (its popups are initialised then).
DailyGift AddDailyGift(engine::Scene& scene, engine::SceneObject* popupsParent, Tallowcraft::PopupManager& popups,
                       engine::Button* giftButton);

}  // namespace Lexiweave::GiftScene
