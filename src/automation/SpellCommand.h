#pragma once
// The script command "spell WORD": a swipe through the wheel's letters of WORD in order, the way
// a player's finger would go. It fails the script when the wheel cannot spell the word.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Lexiweave {

class LetterWheel;
class ScriptCommands;
class ScriptHost;

// Adds "spell" to a command table.
void RegisterSpellCommand(ScriptCommands& commands);

// Runs the swipe on the active letter wheel. Throws std::runtime_error with a message naming the
// word when there is no wheel, the wheel is covered, a letter is missing, or the swipe selected
// something else.
void SpellOnWheel(ScriptHost& host, const std::string& word);

// Why a player could not reach the active letter wheel now ("a full-screen ad covers the wheel",
// a popup over it, no wheel on screen); empty when a finger or a key would reach it.
std::string WheelUnreachable();

// The wheel-local points a finger passes through to spell word: the letters' centres, with a
// detour through the wheel's middle wherever the straight way would brush another letter.
// Empty when the wheel has no unused letter for some character (missing says which one).
std::vector<engine::Vec2> SpellPath(const LetterWheel& wheel, const std::string& word, char& missing);

}  // namespace Lexiweave
