#pragma once
// The claw cabinet's marquee: its bulbs chase round, every third one lit, one step at a time. A
// decoration: while the player is away it stops where it is (its steps would wake an idle
// window), and goes on when the player is back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Lexiweave {

class MarqueeLights : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> bulbs;
    float period = 0.3f;

    void OnStart() override;
    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override {
        for (auto& b : bulbs) v(b);
    }

private:
    void Chase();
    void Show();
    int phase_ = 0;
};

}  // namespace Lexiweave
