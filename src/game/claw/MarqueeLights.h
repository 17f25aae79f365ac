#pragma once
// The claw cabinet's marquee: its bulbs chase round, every third one lit, one step at a time. A
// decoration: while the player is away it stops where it is (its steps would wake an idle
// window), and goes on when the player is back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Image.h"

namespace Lexiweave {

class MarqueeLights : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> bulbs;
    float period = 0.3f;

    void OnStart() override {
        Show();
        Chase();
    }
    void OnUpdate() override {
        if (!IsScheduled("chase") && engine::Attention::Decorating()) Chase();
    }
    void VisitRefs(engine::RefVisitor& v) override {
        for (auto& b : bulbs) v(b);
    }

private:
    void Chase() {
        ScheduleRepeating(
            "chase",
            [this] {
                if (!engine::Attention::Decorating()) {
                    CancelScheduled("chase");
                    return;
                }
                phase_ = (phase_ + 1) % 3;
                Show();
            },
            period, period);
    }
    void Show() {
        for (std::size_t i = 0; i < bulbs.size(); ++i) {
            if (engine::Image* b = bulbs[i].Get()) {
                b->SetColor(static_cast<int>(i % 3) == phase_ ? engine::Color::FromHex(0xFFFBE6)
                                                              : engine::Color::FromHex(0xE0A43A));
            }
        }
    }
    int phase_ = 0;
};

}  // namespace Lexiweave
