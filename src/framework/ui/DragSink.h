#pragma once
// Takes the drags that start on its object and does nothing with them, so they do not reach a
// drag handler further up (a button inside the letter wheel).

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Lexiweave {

class DragSink : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
};

}  // namespace Lexiweave
