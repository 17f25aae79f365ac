#pragma once
// The extra-words counter widget: the count it shows and its shakes (counted; the motion comes
// with the play-surface issue).

#include <string>

#include "engine/core/Component.h"

namespace Lexiweave {

class ExtraWords : public engine::Component {
public:
    void SetNumExtraWordsFound(int count) { numShown = count; }
    void Shake() { ++shakes; }

    int NumShown() const { return numShown; }
    int Shakes() const { return shakes; }

private:
    int numShown = 0;
    int shakes = 0;
};

}  // namespace Lexiweave
