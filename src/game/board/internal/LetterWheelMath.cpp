/*
 * Places letters evenly on a circle and shuffles those places, leaving the set of positions
 * unchanged.
 */
#include "game/board/internal/LetterWheelMath.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"

namespace Lexiweave {

using engine::Vec2;

std::vector<Vec2> LetterWheelMath::LetterPositions(int n, float radius) {
    std::vector<Vec2> positions;
    if (n <= 0) return positions;
    positions.reserve(static_cast<std::size_t>(n));
    const float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The factor turns degrees into radians. Four letters at radius 100 land near (0,100),
        // (-100,0), (0,-100) and (100,0).
        const float theta = step * static_cast<float>(i) * 0.017453292f;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        // The up vector (0, 1) rotated counter-clockwise by theta.
        Vec2 v{0.0f * c - 1.0f * s, 0.0f * s + 1.0f * c};
        v = v.Normalized();
        positions.push_back(v * radius);
    }
    return positions;
}

void LetterWheelMath::Swap(std::vector<Vec2>& positions, int index1, int index2) {
    std::swap(positions[static_cast<std::size_t>(index1)], positions[static_cast<std::size_t>(index2)]);
}

void LetterWheelMath::ShufflePositions(std::vector<Vec2>& positions, Vec2 firstLetterPosition) {
    const int n = static_cast<int>(positions.size());
    // A single letter has no other place to go, and the last swap needs an index besides 0.
    if (n <= 1) return;
    for (int i = 0; i < 10 * n; ++i) {
        const int index1 = engine::Random::Range(0, n);
        const int index2 = engine::Random::Range(0, n);
        Swap(positions, index1, index2);
    }
    // Only index 0 is checked; other letters may end where they began. The partner is drawn from
    // index 1 up, so the swap cannot pick the first letter itself.
    if (Vec2::Distance(positions[0], firstLetterPosition) < 1.0f) {
        Swap(positions, 0, engine::Random::Range(1, n));
    }
}

}  // namespace Lexiweave
