#pragma once
// The tag a Tallowcraft pool puts on each of its copies: which pool made it and whether it is
// free.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Tallowcraft {

enum class PoolTracking;
template <PoolTracking Tracking>
class BasicObjectPool;

class PoolObject : public engine::Component {
public:
    bool isInPool = false;
    // The pool that made this copy; cleared when that pool goes away.
    BasicObjectPool<PoolTracking::Tagged>* pool = nullptr;
    // The copy's group alpha, used by pools that hide copies by transparency.
    engine::Ref<engine::GroupAlpha> canvasGroup;

    void VisitRefs(engine::RefVisitor& v) override { v(canvasGroup); }
};

}  // namespace Tallowcraft
