#pragma once
// lexiweave --define WORD: the definition card of a word as plain text, without a window, for a
// player at a terminal or a test.

#include <ostream>
#include <string>

namespace Lexiweave {

// Prints the card the game would show for WORD to OUT, from the game's resources folder. Returns
// the exit status: 0 when the dictionary defines the word, 1 when the card says it has no definition.
int PrintDefinition(const std::string& word, std::ostream& out);

}  // namespace Lexiweave
