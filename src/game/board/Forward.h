#pragma once
// Declarations of the play surface's components, for headers that only hold pointers or references.

namespace Lexiweave {
class BonusMeterView;
class ExtraWords;
class LetterUI;
class LetterWheel;
class SelectedLetters;
class TutorialHand;
class UILine;
class WordBoard;
class WordBoardCell;
class WordBoardGrid;
class WordBoardList;
}  // namespace Lexiweave
