#pragma once
// One row of the reward popup: the prize's icon and how many came up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace ClawMachine {

class PopupRewardItem : public engine::Component {
public:
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::TextLabel> rewardAmount;

    void VisitRefs(engine::RefVisitor& v) override { v(rewardIcon)(rewardAmount); }
};

}  // namespace ClawMachine
