/*
 * Keeps a record of finished puzzles in memory and in a file: a header row of running totals, then
 * one JSON row per puzzle. Load fills lines and totals through Parse; RecordLevel and RecordDaily
 * hand a PlayLine to Record, which stamps the day, counts it, trims old lines and rewrites the
 * file through Format. Lines are trimmed but totals are not, so the totals reach further back than
 * the lines. Load has to come before the first Record, which otherwise replaces the file with the
 * new line alone.
 */
#include "game/puzzle/PlayHistory.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "framework/foundation/JsonReader.h"
#include "framework/foundation/Utilities.h"
#include "game/content/CalendarDate.h"

namespace Lexiweave {

namespace {

// No word of the game is longer; a longer count in a damaged file is not kept.
constexpr std::size_t kMaxLetters = 32;
// A year of the busiest play is a few megabytes at most.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Brings a count from the file into the range of int: -5 reads as 0, 3000000000 as 2147483647, and
// anything that is not a number as 0.
int Counter(const JsonNode& value) {
    if (!value.IsNumber()) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(value.AsLong(), 0, INT_MAX));
}

// Sums over the whole history keep 64 bits, so only the lower bound is enforced here.
long long Total(const JsonNode& value) {
    if (!value.IsNumber()) return 0;
    return std::max<std::int64_t>(value.AsLong(), 0);
}

// Counts one line into the totals. The seconds of a daily puzzle stay in its own line, as
// levelSeconds sums levels only, while words, bonus words and hints are summed over both kinds.
void Add(PlayTotals& totals, const PlayLine& line) {
    if (totals.since == 0 || line.day < totals.since) totals.since = line.day;
    if (line.kind == PlayLine::Kind::Level) {
        ++totals.levels;
        totals.levelSeconds += line.play.seconds;
    } else {
        ++totals.dailies;
    }
    totals.words += line.play.words;
    totals.bonusWords += line.play.bonusWords;
    totals.hints += line.play.hints;
}

// Starts with a comma, so the object needs a field before it. The key is written without escaping
// and has to be a plain literal.
void AppendField(std::string& out, const char* key, std::int64_t value) {
    out += ",\"";
    out += key;
    out += "\":";
    Utilities::AppendJsonInt(out, value);
}

// Days are plain day numbers in memory and ISO dates in the file; ReadLine turns them back with
// ParseIso.
void AppendDay(std::string& out, const char* key, int day) {
    out += ",\"";
    out += key;
    out += "\":";
    Utilities::AppendJsonString(out, CalendarDate::FromDays(day).Iso());
}

// Writes one puzzle as one row. The field names have to match those ReadLine looks up, and the
// closing newline is what Parse splits on.
void AppendLine(std::string& out, const PlayLine& line) {
    out += line.kind == PlayLine::Kind::Level ? "{\"kind\":\"level\"" : "{\"kind\":\"daily\"";
    AppendDay(out, "day", line.day);
    if (line.kind == PlayLine::Kind::Level) {
        AppendField(out, "level", line.level);
        AppendField(out, "pack", line.pack);
    } else {
        AppendDay(out, "date", line.date);
    }
    AppendField(out, "seconds", line.play.seconds);
    AppendField(out, "words", line.play.words);
    AppendField(out, "bonus", line.play.bonusWords);
    AppendField(out, "hints", line.play.hints);
    out += ",\"letters\":[";
    for (std::size_t i = 0; i < line.play.letters.size(); ++i) {
        if (i) out.push_back(',');
        Utilities::AppendJsonInt(out, line.play.letters[i]);
    }
    out += "]}\n";
}

// A line of the file as a PlayLine; false for one that does not read as a finished puzzle.
bool ReadLine(const JsonNode& json, PlayLine& line) {
    if (!json.IsObject()) return false;
    const std::string kind = json["kind"].AsString();
    if (kind == "level") {
        line.kind = PlayLine::Kind::Level;
    } else if (kind == "daily") {
        line.kind = PlayLine::Kind::Daily;
    } else {
        return false;
    }
    const std::optional<CalendarDate> day = CalendarDate::ParseIso(json["day"].AsString());
    if (!day) return false;
    line.day = static_cast<int>(day->Days());
    if (line.kind == PlayLine::Kind::Level) {
        line.level = Counter(json["level"]);
        // A missing pack reads as -1, as does any number below it, so it cannot be mistaken for
        // pack 0. The level number has no such fallback: missing, zero or negative, it rejects the
        // line.
        line.pack = json["pack"].IsNumber() ? std::clamp(json["pack"].AsInt(), -1, INT_MAX) : -1;
        if (line.level <= 0) return false;
    } else {
        const std::optional<CalendarDate> date = CalendarDate::ParseIso(json["date"].AsString());
        if (!date) return false;
        line.date = static_cast<int>(date->Days());
    }
    line.play.seconds = Counter(json["seconds"]);
    line.play.words = Counter(json["words"]);
    line.play.bonusWords = Counter(json["bonus"]);
    line.play.hints = Counter(json["hints"]);
    // Entries past kMaxLetters are dropped, then zeros at the end are cut: [0,0,0,2,1,0,0] becomes
    // [0,0,0,2,1], the shape PuzzlePlay::Of gives.
    const std::vector<JsonNode> letters = json["letters"].AsArray();
    for (std::size_t i = 0; i < letters.size() && i < kMaxLetters; ++i)
        line.play.letters.push_back(Counter(letters[i]));
    while (!line.play.letters.empty() && line.play.letters.back() == 0) line.play.letters.pop_back();
    return true;
}

}  // namespace

// Sums up a finished puzzle from its save record, with negative inputs counted as 0.
PuzzlePlay PuzzlePlay::Of(const LevelSaveData& record, int seconds, int hints) {
    PuzzlePlay play;
    play.seconds = std::max(seconds, 0);
    play.hints = std::max(hints, 0);
    play.bonusWords = std::max(record.extraWords, 0);
    play.words = static_cast<int>(record.foundWords.size());
    for (const std::string& word : record.foundWords) {
        // The index in letters is the word's size itself, so slot 0 counts empty words: "cat",
        // "dog" and "bird" give [0,0,0,2,1]. Sizes of 31 and more share the last slot, 31, which
        // keeps the array within the kMaxLetters entries ReadLine accepts.
        const std::size_t n = std::min(word.size(), kMaxLetters - 1);
        if (play.letters.size() <= n) play.letters.resize(n + 1, 0);
        ++play.letters[n];
    }
    return play;
}

PlayHistory::PlayHistory(std::string path) : path(std::move(path)) {}

// The day number comes from wallClock when one is set, and from the engine's clock otherwise.
int PlayHistory::Today() const {
    return static_cast<int>(CalendarDate::OfWallMs(wallClock ? wallClock() : engine::Time::WallClockMs()).Days());
}

void PlayHistory::Load() {
    if (path.empty()) path = engine::Application::PersistentDataPath() + "/" + kFileName;
    // Cleared before reading, so each early return below leaves an empty history rather than the
    // one held before.
    lines.clear();
    totals = PlayTotals{};
    engine::File::CleanStaleTemps(path);
    engine::FileReadError error;
    const std::optional<std::string> text = engine::File::ReadFileInFolder(path, kMaxFileBytes, &error);
    if (!text) {
        // No file yet simply means an empty history; nothing is logged or set aside.
        if (error.kind == engine::FileReadError::Kind::Missing) return;
        // Set aside, not overwritten by the next line: what it held may still be worth a look.
        const bool moved = engine::File::SetAside(path, path + ".corrupt");
        engine::Log::Error("[PlayHistory] The play history " + path + " cannot be read (" + error.reason + "); " +
                           (moved ? "it is set aside as " + path + ".corrupt and " : std::string()) +
                           "a new one is started");
        return;
    }
    int skipped = 0;
    lines = Parse(*text, totals, &skipped);
    // The lines that could be read are already in memory, and the next Record writes them to path
    // again. The copy set aside keeps the rows left out, which that write would lose.
    if (skipped > 0) {
        const bool moved = engine::File::SetAside(path, path + ".corrupt");
        engine::Log::Warning("[PlayHistory] " + std::to_string(skipped) + " line" + (skipped == 1 ? "" : "s") +
                             " of the play history could not be read and " + (skipped == 1 ? "is" : "are") +
                             " left out" +
                             (moved ? "; the file as it was is set aside as " + path + ".corrupt" : std::string()));
    }
}

// Reads row by row, so a damaged row costs only itself. The caller's totals are overwritten, not
// added to, and skipped may be null.
std::vector<PlayLine> PlayHistory::Parse(const std::string& text, PlayTotals& totals, int* skipped) {
    std::vector<PlayLine> out;
    PlayTotals fromHeader;
    bool header = false;
    int bad = 0;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last row without a newline is still read: end becomes the text's size, and at, one
        // past it, ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string_view row(text.data() + at, end - at);
        at = end + 1;
        // Blank rows are not counted as bad, and they leave first set, so the header may follow
        // them.
        if (row.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::shared_ptr<JsonDocument> doc;
        try {
            doc = JsonDocument::Parse(row);
        } catch (const JsonParseError&) {
            ++bad;
            // A row that cannot be parsed uses up the header's place too: only the first row that
            // is not blank can be the header.
            first = false;
            continue;
        }
        const JsonNode json = doc->Root();
        if (first && json.IsObject() && json.HasKey("lexiweave_history")) {
            header = true;
            const std::optional<CalendarDate> since = CalendarDate::ParseIso(json["since"].AsString());
            // Zero stands for an unknown first day, here as in Add and Format.
            fromHeader.since = since ? static_cast<int>(since->Days()) : 0;
            fromHeader.levels = Total(json["levels"]);
            fromHeader.dailies = Total(json["dailies"]);
            fromHeader.words = Total(json["words"]);
            fromHeader.bonusWords = Total(json["bonus"]);
            fromHeader.hints = Total(json["hints"]);
            fromHeader.levelSeconds = Total(json["level_seconds"]);
            first = false;
            continue;
        }
        first = false;
        PlayLine line;
        if (ReadLine(json, line)) {
            out.push_back(std::move(line));
        } else {
            ++bad;
        }
    }
    // The totals count at least the lines that are there: a lost or damaged first line costs the
    // years before the history's lines, never the lines themselves.
    PlayTotals fromLines;
    // Counted afresh from the lines, as a floor for what the header claims.
    for (const PlayLine& line : out) Add(fromLines, line);
    totals = fromLines;
    if (header) {
        // The larger count is taken, not the sum, because the header's counts already include the
        // lines still kept. With 300 level lines and a header of 400 the result is 400; with a
        // header of 250 it is 300.
        totals.levels = std::max(totals.levels, fromHeader.levels);
        totals.dailies = std::max(totals.dailies, fromHeader.dailies);
        totals.words = std::max(totals.words, fromHeader.words);
        totals.bonusWords = std::max(totals.bonusWords, fromHeader.bonusWords);
        totals.hints = std::max(totals.hints, fromHeader.hints);
        totals.levelSeconds = std::max(totals.levelSeconds, fromHeader.levelSeconds);
        // The earlier day wins, but zero means none on either side and has to be tested first, or
        // it would pass for the earliest day.
        if (fromHeader.since != 0 && (totals.since == 0 || fromHeader.since < totals.since))
            totals.since = fromHeader.since;
    }
    if (skipped) *skipped = bad;
    return out;
}

// Puts the totals in the first row, where Parse looks for them, and the lines after it in their
// order in memory.
std::string PlayHistory::Format(const std::vector<PlayLine>& lines, const PlayTotals& totals) {
    std::string out;
    // Only an estimate of the size, to spare reallocations; longer rows still fit, as the string
    // grows.
    out.reserve(64 + lines.size() * 120);
    out += "{\"lexiweave_history\":";
    Utilities::AppendJsonInt(out, kFormat);
    // An unknown first day is left out, and Parse reads the absent field back as zero.
    if (totals.since != 0) AppendDay(out, "since", totals.since);
    AppendField(out, "levels", totals.levels);
    AppendField(out, "dailies", totals.dailies);
    AppendField(out, "words", totals.words);
    AppendField(out, "bonus", totals.bonusWords);
    AppendField(out, "hints", totals.hints);
    AppendField(out, "level_seconds", totals.levelSeconds);
    out += "}\n";
    for (const PlayLine& line : lines) AppendLine(out, line);
    return out;
}

// The level number has to be at least 1, since ReadLine refuses a level line with less at the next
// Load. The day played is filled in by Record.
void PlayHistory::RecordLevel(int gameLevelNumber, int packIndex, const PuzzlePlay& play) {
    PlayLine line;
    line.kind = PlayLine::Kind::Level;
    line.level = gameLevelNumber;
    line.pack = packIndex;
    line.play = play;
    Record(std::move(line));
}

// puzzleDay is the date the puzzle belongs to; Record stamps the day it was played, which may be
// another one.
void PlayHistory::RecordDaily(int puzzleDay, const PuzzlePlay& play) {
    PlayLine line;
    line.kind = PlayLine::Kind::Daily;
    line.date = puzzleDay;
    line.play = play;
    Record(std::move(line));
}

void PlayHistory::Record(PlayLine line) {
    if (path.empty()) path = engine::Application::PersistentDataPath() + "/" + kFileName;
    line.day = Today();
    // Counted before the trimming below, so a line that is dropped later stays in the totals.
    Add(totals, line);
    // Kept to a year before the line just finished. A clock that was set ahead once leaves its
    // lines in place until the year has passed; the lines of the real days stay beside them.
    const int oldest = line.day - kKeptDays;
    // A line exactly kKeptDays old stays; only older ones go.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [oldest](const PlayLine& l) { return l.day < oldest; }),
                lines.end());
    lines.push_back(std::move(line));
    // The cap cuts from the front, where the lines recorded first are, so the line just added is
    // kept.
    if (lines.size() > kMaxLines)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - kMaxLines));
    Write();
}

void PlayHistory::Write() {
    try {
        // The whole file is written each time, since the header's totals change with every line
        // and appending a row would leave them behind.
        engine::File::WriteAllText(path, Format(lines, totals));
    } catch (const engine::IoError& e) {
        // Play goes on: the lines stay here and the next line recorded writes them all.
        engine::Log::Error(std::string("[PlayHistory] The play history could not be written (") + e.what() +
                           "); the next finished puzzle tries again");
        writeFailing = true;
        return;
    }
    // The flag tells how the latest write went, so one success clears an earlier failure.
    writeFailing = false;
}

}  // namespace Lexiweave
