#pragma once
// Where the letters of the wheel sit and how a shuffle picks their new places.

#include <vector>

#include "engine/core/Math.h"

namespace Lexiweave {

class LetterWheelMath {
public:
    // n positions evenly spaced on a circle of the given radius around the wheel's centre,
    // the first at the top and the next ones going counter-clockwise (to the left).
    static std::vector<engine::Vec2> LetterPositions(int n, float radius);

    // Shuffles positions in place by 10 x n random swaps (engine::Random). The first letter
    // must visibly move: when its new place is within 1 unit of firstLetterPosition, it swaps
    // with a random other place. At most one position is left as it is.
    static void ShufflePositions(std::vector<engine::Vec2>& positions, engine::Vec2 firstLetterPosition);

    static void Swap(std::vector<engine::Vec2>& positions, int index1, int index2);
};

}  // namespace Lexiweave
