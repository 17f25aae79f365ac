#pragma once
// An underline that follows its label: on the rect it sits on, as wide as the label's text is
// drawn and just under it, whatever the player's text size makes of the text.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace Lexiweave {

class UnderlineText : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;
    // Layout units between the bottom of the text's line and the underline's middle.
    float gap = 2.5f;

    // Places the underline now.
    void Follow();

    void OnStart() override { Follow(); }
    void OnLateUpdate() override { Follow(); }
    void VisitRefs(engine::RefVisitor& v) override { v(label); }
};

}  // namespace Lexiweave
