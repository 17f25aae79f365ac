#pragma once
// The game's own script commands, beside the built-in ones.

#include "automation/ScriptCommands.h"
#include "automation/ServicesCommand.h"
#include "automation/SpellCommand.h"

namespace Lexiweave {

// Adds the game's commands ("spell WORD", "services ...") to the table of this run, before a
// script is read and checked.
inline void RegisterScriptCommands() {
    RegisterSpellCommand(ScriptCommands::Instance());
    RegisterServicesCommand(ScriptCommands::Instance());
}

}  // namespace Lexiweave
