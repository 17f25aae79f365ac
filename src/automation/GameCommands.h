#pragma once
// The game's own script commands, beside the built-in ones.

namespace Lexiweave {

// Adds the game's commands ("spell WORD", "services ...") to the table of this run, before a
// script is read and checked.
void RegisterScriptCommands();

}  // namespace Lexiweave
