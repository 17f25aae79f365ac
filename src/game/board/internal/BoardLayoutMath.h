#pragma once
// The sizing rules of the two board layouts, as pure functions of the level's shape and the
// board's size, so the numbers can be checked without building a scene.

#include <vector>

namespace Lexiweave {

class BoardLayoutMath {
public:
    // Side of one square slot of a rows x cols grid in a width x height board: the tighter
    // dimension decides, and maxCellSize caps it.
    static float GridCellSize(int rows, int cols, float width, float height, float maxCellSize, float cellSpacing);

    // Uniform scale that makes a tile of its own size fill a square slot with its larger side.
    static float TileScale(float cellSize, float tileWidth, float tileHeight);

    // How many words each column of a list board takes, left to right: at most maxColumns
    // columns of about preferredPerColumn words, the first columns taking one word more when
    // the words do not divide evenly.
    static std::vector<int> ListColumnCounts(int wordCount, int maxColumns, int preferredPerColumn);
};

}  // namespace Lexiweave
