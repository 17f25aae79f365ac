/*
 * Fills the shared command table; Script::Parse rejects any line whose command its table lacks.
 */
#include "automation/GameCommands.h"

#include "automation/ScriptCommands.h"
#include "automation/ServicesCommand.h"
#include "automation/SpellCommand.h"

namespace Lexiweave {

void RegisterScriptCommands() {
    RegisterSpellCommand(ScriptCommands::Instance());
    RegisterServicesCommand(ScriptCommands::Instance());
}

}  // namespace Lexiweave
