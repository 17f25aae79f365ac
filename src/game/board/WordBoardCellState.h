#pragma once

namespace Lexiweave {

// Look of a board tile: hidden, shown by a hint, or part of a found word (final).
enum class WordBoardCellState : int { Blank = 0, Hint = 1, Found = 2 };

}  // namespace Lexiweave
