#pragma once
// The commands a script may use, by name. The built-ins (wait, frames, tap, hold, drag, key, back,
// expect-screen, screenshot, mark, quit) are always there; scene code adds its own (the game's
// "spell WORD") with Register.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/ScriptHost.h"

namespace Lexiweave {

using ScriptArgs = std::vector<std::string>;

struct ScriptCommand {
    std::string usage;  // shown in error messages, e.g. "tap X Y"
    // Checks the arguments when the script is read, before anything runs: returns an error text,
    // or an empty string when they are fine.
    std::function<std::string(const ScriptArgs&)> check;
    // Carries the command out; may throw std::runtime_error (reported with the line number).
    std::function<void(ScriptHost&, const ScriptArgs&)> run;
};

class ScriptCommands {
public:
    // The table of this run, with the built-ins.
    static ScriptCommands& Instance();

    ScriptCommands();  // a table with the built-ins
    // Adds a command or replaces the one with the same name.
    void Register(const std::string& name, ScriptCommand command);
    const ScriptCommand* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

    // Argument helpers for command checks: strict whole-token numbers.
    static bool ParseNumber(const std::string& text, double& out);
    static bool ParseInt(const std::string& text, long long& out);
    // Why a text is no number of seconds a script may wait (at least `shortest`, at most a day);
    // empty when it is one.
    static constexpr double kLongestWaitSeconds = 24 * 60 * 60;
    static std::string SecondsProblem(const std::string& text, double shortest = 0.0);

private:
    std::map<std::string, ScriptCommand> commands_;
};

}  // namespace Lexiweave
