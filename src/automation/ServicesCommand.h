#pragma once
// The script command that waits for the online services.

namespace Lexiweave {

class ScriptCommands;

// "services await ready|signed-in|message SECONDS" steps frames (real time passing) until the
// services are up, the player is signed in, or a push message was handled, and fails the script
// when that takes longer; "services show achievements|leaderboard" opens the client's screen.
void RegisterServicesCommand(ScriptCommands& commands);

}  // namespace Lexiweave
