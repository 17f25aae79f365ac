/*
 * Turns script text into numbered lines and runs them in order against a command table. Parse
 * looks up and checks every line before returning, so a mistake on the last line is reported
 * before the first has run. Errors leave as ScriptError carrying the source name and, where there
 * is one, the line.
 */
#include "automation/Script.h"

#include <fstream>
#include <sstream>

#include "engine/io/Application.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

ScriptError::ScriptError(const std::string& where, int line, const std::string& message)
    : std::runtime_error(line > 0 ? where + ":" + std::to_string(line) + ": " + message : where + ": " + message),
      line_(line) {}

Script Script::Load(const std::string& path, const ScriptCommands& commands) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot read the script file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, commands);
}

Script Script::Parse(const std::string& text, const std::string& sourceName, const ScriptCommands& commands) {
    Script script;
    script.source_ = sourceName;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so reported numbers match the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        ScriptLine line;
        line.number = number;
        std::string word;
        while (words >> word) {
            // A # starts a comment only at the start of a word: "spell a#b # note" keeps the
            // single argument "a#b".
            if (word[0] == '#') break;
            if (line.command.empty()) line.command = word;
            else line.args.push_back(word);
        }
        if (line.command.empty()) continue;
        const ScriptCommand* cmd = commands.Find(line.command);
        if (!cmd) {
            std::string known;
            for (const auto& n : commands.Names()) known += (known.empty() ? "" : ", ") + n;
            throw ScriptError(sourceName, number, "unknown command '" + line.command + "' (known: " + known + ")");
        }
        // The check is optional; an empty answer from it means the arguments are good.
        if (cmd->check) {
            std::string problem = cmd->check(line.args);
            if (!problem.empty()) throw ScriptError(sourceName, number, line.command + ": " + problem);
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

void Script::Run(ScriptHost& host, const ScriptCommands& commands) const {
    // The first line waits until the game is ready (its dictionary loaded), so a word spelled at
    // once is judged the same way every run.
    if (Lexiweave::GameController* game = Lexiweave::GameController::Instance()) game->FinishLoadingWords();
    for (const ScriptLine& line : lines_) {
        // A quit asked for by an earlier line drops the rest of the script without an error.
        if (engine::Application::QuitRequested()) return;
        // Each line sees the levels the game was making made, as fast a machine as it runs on.
        if (Lexiweave::GameController* game = Lexiweave::GameController::Instance()) game->FinishMakingLevels();
        const ScriptCommand* cmd = commands.Find(line.command);
        // Looked up again because the table given here need not be the one Parse used.
        if (!cmd) throw ScriptError(source_, line.number, "unknown command '" + line.command + "'");
        try {
            cmd->run(host, line.args);
        } catch (const ScriptError&) {
            // Already names its place; the handler below would catch it too, as it is a
            // std::exception, and put a second place in front.
            throw;
        } catch (const std::exception& e) {
            throw ScriptError(source_, line.number, line.command + ": " + e.what());
        }
    }
}

}  // namespace Lexiweave
