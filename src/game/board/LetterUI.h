#pragma once
// One letter of the wheel: its character and the disc shown behind it while it is selected.

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "framework/ui/UIComponentBase.h"

namespace Lexiweave {

class LetterUI : public UIComponentBase {
public:
    engine::Ref<engine::Image> selectedIndicator;
    engine::Ref<engine::TextLabel> letterText;

    void VisitRefs(engine::RefVisitor& v) override { v(selectedIndicator)(letterText); }
};

}  // namespace Lexiweave
