#pragma once
// The player's history of play: one line per finished level or daily puzzle, with the day it was
// finished, the seconds it took, the words and bonus words found, the hints bought and how many
// letters the words found had. The statistics screen draws its plots from it.
//
// It lives beside the save, in its own file ("history.jsonl", one JSON object a line, the first
// line holding the totals since the history began), rewritten whole through the atomic writer at
// every line recorded. It is kept to a year: recording a line drops the lines finished more than
// a year before it (and, past kMaxLines, the oldest), while the totals keep counting.
//
// A line that cannot be read (a damaged file) is skipped and the rest is kept; a write that fails
// is logged and tried again with the next line.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/content/LevelSaveData.h"

namespace Lexiweave {

// What a finished puzzle's play came to.
struct PuzzlePlay {
    int seconds = 0;
    // Every word found: the board's words and the bonus words.
    int words = 0;
    int bonusWords = 0;
    int hints = 0;
    // letters[n]: the words found of n letters.
    std::vector<int> letters;

    // The words, bonus words and letters of a finished puzzle's progress record.
    static PuzzlePlay Of(const LevelSaveData& record, int seconds, int hints);
};

struct PlayLine {
    enum class Kind { Level, Daily };
    Kind kind = Kind::Level;
    // The UTC day it was finished (days since 1970-01-01, as CalendarDate counts them).
    int day = 0;
    // A level: its game level number and the index of its pack in play order.
    int level = 0;
    int pack = -1;
    // A daily puzzle: the day it is the puzzle of (earlier than `day` for a day of the archive).
    int date = 0;
    PuzzlePlay play;
};

struct PlayTotals {
    // The day of the first line ever recorded (0 while there is none).
    int since = 0;
    long long levels = 0;
    long long dailies = 0;
    long long words = 0;
    long long bonusWords = 0;
    long long hints = 0;
    // Seconds over every level counted in `levels` (dailies apart), for the average per level.
    long long levelSeconds = 0;
};

class PlayHistory {
public:
    static constexpr const char* kFileName = "history.jsonl";
    static constexpr int kFormat = 1;
    // A line is kept while it was finished at most this many days before the newest one.
    static constexpr int kKeptDays = 365;
    // However many puzzles a year holds, the file stays small enough to rewrite at every line.
    static constexpr std::size_t kMaxLines = 10000;

    // An empty path is the file in the progress folder, taken when the history is loaded.
    explicit PlayHistory(std::string path = {});

    // Reads the file (a missing one is an empty history).
    void Load();
    // A level finished now.
    void RecordLevel(int gameLevelNumber, int packIndex, const PuzzlePlay& play);
    // A daily puzzle finished now; puzzleDay is the day it is the puzzle of (days since 1970-01-01, as CalendarDate counts them).
    void RecordDaily(int puzzleDay, const PuzzlePlay& play);
    // Both of the above come here; the line's day is set to today.
    void Record(PlayLine line);

    // Oldest first.
    const std::vector<PlayLine>& Lines() const { return lines; }
    const PlayTotals& Totals() const { return totals; }
    const std::string& Path() const { return path; }
    // True from a write that failed until one that succeeds.
    bool WriteFailing() const { return writeFailing; }

    // "Now", in milliseconds since the epoch: the engine's wall clock unless a test sets its own.
    std::function<std::int64_t()> wallClock;

    // The file's text for these lines and totals, and the lines of such a text (lines that do not
    // read are counted in *skipped).
    static std::string Format(const std::vector<PlayLine>& lines, const PlayTotals& totals);
    static std::vector<PlayLine> Parse(const std::string& text, PlayTotals& totals, int* skipped = nullptr);

private:
    int Today() const;
    void Write();

    std::string path;
    std::vector<PlayLine> lines;
    PlayTotals totals;
    bool writeFailing = false;
};

}  // namespace Lexiweave
