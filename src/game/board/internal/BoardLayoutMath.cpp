/*
 * Computes slot size, tile scale and column counts for the boards from plain numbers, with no
 * state kept between calls.
 */
#include "game/board/internal/BoardLayoutMath.h"

#include <algorithm>
#include <cmath>

namespace Lexiweave {

float BoardLayoutMath::GridCellSize(int rows, int cols, float width, float height, float maxCellSize,
                                    float cellSpacing) {
    // There is one gap fewer than slots. Five rows and four columns in 500 x 500 with spacing 10
    // allow 92 by height and 117.5 by width, so 92 wins unless the cap is lower.
    const float byHeight = (height - cellSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    const float byWidth = (width - cellSpacing * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    return std::min({maxCellSize, byHeight, byWidth});
}

float BoardLayoutMath::TileScale(float cellSize, float tileWidth, float tileHeight) {
    const float larger = std::max(tileWidth, tileHeight);
    // A tile without a size keeps scale 1 instead of dividing by zero.
    return larger > 0.0f ? cellSize / larger : 1.0f;
}

std::vector<int> BoardLayoutMath::ListColumnCounts(int wordCount, int maxColumns, int preferredPerColumn) {
    std::vector<int> counts;
    const float w = static_cast<float>(wordCount);
    const int columns = static_cast<int>(
        std::min(static_cast<float>(maxColumns), std::ceil(w / static_cast<float>(preferredPerColumn))));
    // No words means no columns, and returning here avoids a division by zero below.
    if (columns <= 0) return counts;
    const int perColumn = static_cast<int>(std::floor(w / static_cast<float>(columns)));
    // The remainder is dealt out one word per column from the left: 20 words in 3 columns give 6
    // each and 2 extra, so 7, 7, 6.
    int extra = wordCount - perColumn * columns;
    int placed = 0;
    for (int c = 0; c < columns; ++c) {
        const int want = perColumn + (extra > 0 ? 1 : 0);
        const int take = std::min(want, wordCount - placed);
        counts.push_back(take);
        placed += take;
        if (extra > 0) --extra;
    }
    return counts;
}

}  // namespace Lexiweave
