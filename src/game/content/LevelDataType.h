#pragma once

namespace Lexiweave {

// Layout of a level's board. Stored in level files as an integer.
enum class LevelDataType : int { Grid = 0, List = 1 };

}  // namespace Lexiweave
