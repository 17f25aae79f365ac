#pragma once
// A script of input for a run without a person: one command a line ("tap 270 480"), blank lines
// and "#" comments ignored. The whole script is checked when it is read, so a typo on line 40
// fails before line 1 runs; errors name the file and the line.

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/ScriptCommands.h"

namespace Lexiweave {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& where, int line, const std::string& message);
    int Line() const { return line_; }

private:
    int line_;
};

struct ScriptLine {
    int number = 0;
    std::string command;
    ScriptArgs args;
};

class Script {
public:
    // Throws ScriptError (line 0 when the file cannot be read).
    static Script Load(const std::string& path, const ScriptCommands& commands = ScriptCommands::Instance());
    static Script Parse(const std::string& text, const std::string& sourceName,
                        const ScriptCommands& commands = ScriptCommands::Instance());

    // Runs every line in order until the end or until the app is asked to quit. An exception from
    // a command is rethrown as a ScriptError naming its line.
    void Run(ScriptHost& host, const ScriptCommands& commands = ScriptCommands::Instance()) const;

    const std::vector<ScriptLine>& Lines() const { return lines_; }
    const std::string& Source() const { return source_; }

private:
    std::string source_;
    std::vector<ScriptLine> lines_;
};

}  // namespace Lexiweave
