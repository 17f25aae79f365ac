/*
 * Steps a three-phase light pattern along the bulbs on a repeating task named "chase". The task
 * cancels itself once decorating stops, and the per-frame update starts it again when decorating
 * resumes.
 */
#include "game/claw/MarqueeLights.h"

#include "engine/core/Math.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Image.h"

namespace Lexiweave {

using engine::Attention;
using engine::Color;

void MarqueeLights::OnStart() {
    Show();
    Chase();
}

void MarqueeLights::OnUpdate() {
    if (!IsScheduled("chase") && Attention::Decorating()) Chase();
}

void MarqueeLights::Chase() {
    ScheduleRepeating(
        "chase",
        [this] {
            if (!Attention::Decorating()) {
                CancelScheduled("chase");
                return;
            }
            // The phase runs 0, 1, 2, 0; at phase 1, bulbs 1, 4 and 7 are lit.
            phase_ = (phase_ + 1) % 3;
            Show();
        },
        period, period);
}

void MarqueeLights::Show() {
    for (std::size_t i = 0; i < bulbs.size(); ++i) {
        if (engine::Image* b = bulbs[i].Get()) {
            b->SetColor(static_cast<int>(i % 3) == phase_ ? Color::FromHex(0xFFFBE6) : Color::FromHex(0xE0A43A));
        }
    }
}

}  // namespace Lexiweave
