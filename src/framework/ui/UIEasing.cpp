/*
 * Picks the curve for a style; a value outside the named ones falls through the switch and counts
 * as linear.
 */
#include "framework/ui/UIEasing.h"

#include "framework/foundation/Utilities.h"

namespace Tallowcraft {

float Ease(EaseStyle style, float t) {
    switch (style) {
        case EaseStyle::Linear: return t;
        case EaseStyle::EaseIn: return Utilities::EaseIn(t);
        case EaseStyle::EaseOut: return Utilities::EaseOut(t);
    }
    return t;
}

}  // namespace Tallowcraft
