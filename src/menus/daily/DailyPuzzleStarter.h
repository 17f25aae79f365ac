#pragma once
// Opens the daily puzzle asked for on the command line (--daily, today's without a date) once the
// screens have shown the home screen: the day's card goes over it and the game screen over that,
// so the back key returns to the card and then home.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Lexiweave {

class DailyScreen;

class DailyPuzzleStarter : public engine::Component {
public:
    // "YYYY-MM-DD", or empty for today.
    std::string requestedDay;
    engine::Ref<DailyScreen> dailyScreen;

    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override { v(dailyScreen); }

private:
    engine::Routine OpenRequestedDay();
};

}  // namespace Lexiweave
