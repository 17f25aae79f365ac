/*
 * Reads content.json and the level files it names through the caller's reader, and turns them into
 * per-level counts of letters, targets and rarer targets. Levels are numbered by their order in
 * content.json, across all packs. The counts are kept both per pack, which the Markdown table
 * averages, and in one flat list over the whole game. A level that cannot be read ends the reading
 * with an error instead of leaving a hole in the numbering.
 */
#include "levelgen/DifficultyReport.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace ContentTools {

namespace {

// Changes ASCII capitals only and leaves other bytes alone, so that a level's words can be looked
// up in lower case.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Holds sums while Average runs and means afterwards; `rarer` ends as a percentage.
struct Span {
    double letters = 0, targets = 0, rarer = 0;
};

// Averages the half-open range [from, to), cut at the end of the list. The rarer share is taken
// over all words, not per level: 1 of 4 and 0 of 6 give 10%, not 12.5%.
Span Average(const std::vector<LevelDifficulty>& levels, size_t from, size_t to) {
    Span s;
    int words = 0;
    for (size_t i = from; i < to && i < levels.size(); ++i) {
        s.letters += levels[i].letters;
        s.targets += levels[i].targets;
        s.rarer += levels[i].rarerTargets;
        words += levels[i].targets;
    }
    // `from` must not exceed the list's size, or the unsigned subtraction wraps. An empty range
    // divides by 1 and yields zeros.
    const double n = static_cast<double>(std::max<size_t>(1, std::min(to, levels.size()) - from));
    s.rarer = words > 0 ? 100.0 * s.rarer / words : 0;
    s.letters /= n;
    s.targets /= n;
    return s;
}

}  // namespace

std::optional<DifficultyReport> ReadDifficulty(const ContentReader& reader, const Lexicon& lexicon,
                                               std::string& error) {
    auto text = reader("content.json");
    if (!text) {
        error = "content.json is missing";
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.contains("packs")) {
        error = "content.json is not a list of packs";
        return std::nullopt;
    }
    DifficultyReport report;
    int gameLevel = 0;
    for (const auto& pack : root["packs"]) {
        PackDifficulty p;
        p.name = pack.value("packName", "");
        p.firstLevel = gameLevel + 1;
        for (const auto& cat : pack["categoryInfos"]) {
            for (const auto& file : cat["levelFiles"]) {
                ++gameLevel;
                auto levelText = reader(file.get<std::string>());
                // A missing file is given the same discarded value as bad JSON, so one test covers
                // both.
                const nlohmann::json level = levelText ? nlohmann::json::parse(*levelText, nullptr, false)
                                                       : nlohmann::json(nlohmann::json::value_t::discarded);
                if (level.is_discarded()) {
                    error = "level " + std::to_string(gameLevel) + " (" + file.get<std::string>() + ") cannot be read";
                    return std::nullopt;
                }
                LevelDifficulty d;
                d.gameLevel = gameLevel;
                // The pack is appended after its levels are read, so the current size is its
                // 0-based index.
                d.pack = static_cast<int>(report.packs.size());
                d.letters = static_cast<int>(level.value("letters", "").size());
                d.list = level.value("type", 0) == 1;
                for (const auto& w : level["words"]) {
                    ++d.targets;
                    const VocabularyEntry* entry = lexicon.vocabulary.Find(Lower(w.value("word", "")));
                    // With the limit at 20, a word of size 20 is plain, while one of size 35 or
                    // one the vocabulary lacks is rarer.
                    if (entry == nullptr || entry->scowlSize > kPlainScowlSize) ++d.rarerTargets;
                }
                p.levels.push_back(d);
                report.levels.push_back(d);
            }
        }
        p.lastLevel = gameLevel;
        report.packs.push_back(std::move(p));
    }
    return report;
}

std::string DifficultyReport::Table() const {
    std::string out =
        "| pack | levels | letters (start → end) | targets (start → end) | rarer targets % (start → end) | lists |\n"
        "|---|---|---|---|---|---|\n";
    char line[256];
    for (const auto& p : packs) {
        const size_t n = p.levels.size();
        // A pack of under ten levels uses all of them at both ends, and one of 15 compares levels
        // 1-10 with 6-15, so the two spans may overlap.
        const size_t edge = std::min<size_t>(10, n);
        const Span start = Average(p.levels, 0, edge);
        const Span end = Average(p.levels, n - edge, n);
        const int lists = static_cast<int>(
            std::count_if(p.levels.begin(), p.levels.end(), [](const LevelDifficulty& d) { return d.list; }));
        std::snprintf(line, sizeof line, "| %s | %d–%d | %.1f → %.1f | %.1f → %.1f | %.0f → %.0f | %d |\n",
                      p.name.c_str(), p.firstLevel, p.lastLevel, start.letters, end.letters, start.targets, end.targets,
                      start.rarer, end.rarer, lists);
        out += line;
    }
    return out;
}

}  // namespace ContentTools
