#pragma once
// Opens the daily-gift popup by itself when a gift is due and the player stands on the home
// screen with nothing over it: no popup open and no claw machine showing. It offers once a day in
// a run, so a popup closed without a pick is not pushed again until the next day (the home
// screen's gift button still opens it). Its looks run on game time, which stands still under an
// ad. While the player is away nothing on screen changes but the date, so the looks rest with the
// decorations (an idle window sleeps) until the next input or the next UTC day.

#include <string>

#include "engine/core/Component.h"

namespace Tallowcraft {

class DailyGiftOffer : public engine::Component {
public:
    std::string popupId = "daily_gift";
    // The home screen settles this long before the popup may cover it.
    float firstDelay = 1.0f;
    float checkInterval = 0.5f;

    // Opens the popup when a gift is due and nothing stands in the way; true when it did.
    bool Offer();

    void OnStart() override;
    void OnUpdate() override;

private:
    void ScheduleCheck(float delay, bool resting);

    std::string offeredOn;  // the UTC day of the last offer
    bool resting_ = false;  // the next look waits for the day to turn
    bool stopped_ = false;  // the gift cannot be offered in this run
};

}  // namespace Tallowcraft
