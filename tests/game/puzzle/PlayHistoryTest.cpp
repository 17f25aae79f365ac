// The history of play: lines recorded for finished levels and dailies read back after a restart,
// the year it is kept to (the totals keep counting), lines a damaged file cannot give back are left
// out without losing the rest, a write that fails is tried again with the next line, and a
// completed level of the game leaves its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "game/content/CalendarDate.h"
#include "game/puzzle/PlayHistory.h"
#include "kit/GameWorld.h"

using namespace lexitest;
namespace fs = std::filesystem;

namespace {

// The tests drive a history over a real file in a folder of their own: they record plays or write
// the file by hand, then look at the text on disk or at what a second object reads from the same
// path. Days pass by moving the fixture's nowMs, which the history reads through its wallClock
// hook, so a test must move it before it records. Totals are checked apart from the lines, because
// they outlive lines that are dropped. The last test goes in through the whole game instead and
// reads the history its controller kept.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
// 2023-11-14, noon UTC.
constexpr int kToday = 19675;

// The process id in the folder's name keeps test processes running side by side apart. Tests
// within one process share the folder, so it is emptied before and after each of them.
struct PlayHistoryTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("lexi_history_" + std::to_string(::getpid()));
    // Noon, so that moving by whole days stays well clear of midnight: dividing by kDayMs gives
    // 19675 here, and 19676 after one kDayMs more.
    std::int64_t nowMs = kToday * kDayMs + kDayMs / 2;
    engine::ScopedLogCapture log;

    PlayHistoryTest() {
        engine::Log::SetStderrEnabled(false);
        // Clears what a run that ended early under the same process id may have left, as a stray
        // file would be loaded as history.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~PlayHistoryTest() override { fs::remove_all(dir); }

    std::string Path() const { return (dir / PlayHistory::kFileName).string(); }
    // The clock is set before Load, and the lambda captures the fixture rather than a copy of the
    // time, so changes to nowMs reach a history that is already open. The fixture has to outlive
    // every history returned from here.
    PlayHistory Open() {
        PlayHistory h(Path());
        h.wallClock = [this] { return nowMs; };
        h.Load();
        return h;
    }
    // The index into letters is a word's length: {0,0,0,3,4} means three words of three letters
    // and four of four. Left empty, the play says nothing about lengths.
    static PuzzlePlay Play(int seconds, int words, int bonus, int hints, std::vector<int> letters = {}) {
        PuzzlePlay p;
        p.seconds = seconds;
        p.words = words;
        p.bonusWords = bonus;
        p.hints = hints;
        p.letters = std::move(letters);
        return p;
    }
    // The stream is a temporary, closed and flushed at the end of the statement, so the text is on
    // disk before the next Open. It replaces whatever the file held.
    void WriteFile(const std::string& text) const { std::ofstream(Path()) << text; }
};

}  // namespace

TEST_F(PlayHistoryTest, LevelsAndDailiesReadBackAsTheyWereRecorded) {
    {
        PlayHistory h = Open();
        // No file exists yet. That is an ordinary start, and the check for no warnings at the end
        // of the test covers it too.
        EXPECT_TRUE(h.Lines().empty());
        h.RecordLevel(12, 1, Play(95, 7, 2, 1, {0, 0, 0, 3, 4}));
        // Puts the daily on another day than the level, and its puzzle is from three days before
        // kToday, so the day of play (15 November) and the puzzle's date (11 November) cannot be
        // mistaken for each other.
        nowMs += kDayMs;
        h.RecordDaily(kToday - 3, Play(240, 9, 0, 0, {0, 0, 0, 5, 3, 1}));
    }
    const std::string text = *engine::File::ReadAllText(Path());
    // The first line sums both plays: words 7+9=16, bonus 2+0, hints 1+0. The daily's 240 seconds
    // stay out of level_seconds, which is the level's 95 alone.
    EXPECT_EQ(text,
              "{\"lexiweave_history\":1,\"since\":\"2023-11-14\",\"levels\":1,\"dailies\":1,\"words\":16,\"bonus\":2,"
              "\"hints\":1,\"level_seconds\":95}\n"
              "{\"kind\":\"level\",\"day\":\"2023-11-14\",\"level\":12,\"pack\":1,\"seconds\":95,\"words\":7,"
              "\"bonus\":2,\"hints\":1,\"letters\":[0,0,0,3,4]}\n"
              "{\"kind\":\"daily\",\"day\":\"2023-11-15\",\"date\":\"2023-11-11\",\"seconds\":240,\"words\":9,"
              "\"bonus\":0,\"hints\":0,\"letters\":[0,0,0,5,3,1]}\n");

    PlayHistory again = Open();
    ASSERT_EQ(again.Lines().size(), 2u);
    const PlayLine& level = again.Lines()[0];
    EXPECT_EQ(level.kind, PlayLine::Kind::Level);
    EXPECT_EQ(level.day, kToday);
    EXPECT_EQ(level.level, 12);
    EXPECT_EQ(level.pack, 1);
    EXPECT_EQ(level.play.seconds, 95);
    EXPECT_EQ(level.play.letters, (std::vector<int>{0, 0, 0, 3, 4}));
    const PlayLine& daily = again.Lines()[1];
    EXPECT_EQ(daily.kind, PlayLine::Kind::Daily);
    EXPECT_EQ(daily.day, kToday + 1);
    EXPECT_EQ(daily.date, kToday - 3);
    EXPECT_EQ(daily.play.words, 9);
    EXPECT_EQ(again.Totals().levels, 1);
    EXPECT_EQ(again.Totals().dailies, 1);
    EXPECT_EQ(again.Totals().since, kToday);
    EXPECT_EQ(again.Format(again.Lines(), again.Totals()), text) << "read and written back unchanged";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning) + log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(PlayHistoryTest, LinesAreKeptAYearAndTheTotalsKeepCounting) {
    PlayHistory h = Open();
    // Lines are recorded from the oldest on, since the year is measured back from the line being
    // recorded. The steps of 35, 1 and 364 days add up to the 400 taken off here, so the last line
    // falls on kToday.
    nowMs -= 400 * kDayMs;
    h.RecordLevel(1, 0, Play(10, 3, 0, 0));  // 400 days ago
    nowMs += 35 * kDayMs;
    h.RecordLevel(2, 0, Play(20, 3, 0, 0));  // 365 days ago: still a year
    nowMs += 1 * kDayMs;
    h.RecordLevel(3, 0, Play(30, 3, 0, 0));  // 364 days ago
    // Each line dropped what was more than a year before it; the first survived until now.
    ASSERT_EQ(h.Lines().size(), 3u);
    nowMs += 364 * kDayMs;
    h.RecordLevel(4, 0, Play(40, 3, 0, 0));  // today

    PlayHistory again = Open();
    std::vector<int> levels;
    for (const PlayLine& l : again.Lines()) levels.push_back(l.level);
    // With today as the measure, level 1 at 400 days is gone, while level 2 at exactly 365 days is
    // still inside the limit.
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(again.Totals().levels, 4);
    // 10+20+30+40: the dropped level's seconds still count, and the start date below likewise
    // stays that of the dropped line.
    EXPECT_EQ(again.Totals().levelSeconds, 100);
    EXPECT_EQ(again.Totals().since, kToday - 400);
}

TEST_F(PlayHistoryTest, PastItsLimitTheOldestLinesGo) {
    std::vector<PlayLine> lines(PlayHistory::kMaxLines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With every line dated today, none can go because of its age, so only the limit on their
        // number is at work.
        lines[i].day = kToday;
        lines[i].level = static_cast<int>(i) + 1;
    }
    PlayTotals totals;
    totals.levels = static_cast<long long>(lines.size());
    // Writing the full file in one go replaces recording kMaxLines plays one after another. The
    // totals are set to match, so the history starts exactly at its limit.
    WriteFile(PlayHistory::Format(lines, totals));
    PlayHistory h = Open();
    h.RecordLevel(20000, 3, Play(5, 1, 0, 0));
    ASSERT_EQ(h.Lines().size(), PlayHistory::kMaxLines);
    // Levels were numbered from 1 in file order, so 2 at the front shows that exactly one line,
    // the oldest, made room for the new one.
    EXPECT_EQ(h.Lines().front().level, 2);
    EXPECT_EQ(h.Lines().back().level, 20000);
    EXPECT_EQ(h.Totals().levels, static_cast<long long>(PlayHistory::kMaxLines) + 1);
}

TEST_F(PlayHistoryTest, LinesThatCannotBeReadAreLeftOutAndTheRestKept) {
    const std::string good = R"({"kind":"level","day":"2023-11-10","level":3,"pack":0,"seconds":50,"words":4})";
    // Five lines here are unreadable: text that is no JSON, an unknown kind, a day that does not
    // exist, level 0, and a daily without its date. The blank line is not counted among them, and
    // the line of level 4 is kept although some of its fields are bad.
    WriteFile(std::string(R"({"lexiweave_history":1,"since":"2023-01-01","levels":2,"words":1})") + "\n" + good +
              "\n"
              "not json\n"
              R"({"kind":"bonus","day":"2023-11-10"})"
              "\n"
              R"({"kind":"level","day":"2023-02-30","level":3})"
              "\n"
              R"({"kind":"level","day":"2023-11-10","level":0})"
              "\n"
              R"({"kind":"daily","day":"2023-11-10"})"
              "\n"
              R"({"kind":"level","day":"2023-11-11","level":4,"seconds":-9,"hints":"x","letters":[1,-2,0]})"
              "\n\n" +
              good);  // no newline at the end
    PlayHistory h = Open();
    // The good line, level 4 and the good line again: identical lines are not merged, and a last
    // line without a newline is read as well.
    ASSERT_EQ(h.Lines().size(), 3u);
    EXPECT_EQ(h.Lines()[1].level, 4);
    EXPECT_EQ(h.Lines()[1].play.seconds, 0) << "a count below zero reads as none";
    EXPECT_EQ(h.Lines()[1].play.hints, 0);
    // Neither the negative count nor the zero after it leaves an entry, so [1,-2,0] comes back as
    // {1}.
    EXPECT_EQ(h.Lines()[1].play.letters, (std::vector<int>{1}));
    // A missing pack reads as -1, because 0 is a pack of its own.
    EXPECT_EQ(h.Lines()[1].pack, -1);
    // The totals count at least what the lines hold, and keep what the first line says beyond it.
    EXPECT_EQ(h.Totals().levels, 3);
    // The lines hold 4+0+4=8 words against the 1 in the first line, so the larger figure wins. The
    // start date goes the other way: the first line's January is earlier than any line and stays.
    EXPECT_EQ(h.Totals().words, 8);
    EXPECT_EQ(h.Totals().since, CalendarDate::ParseIso("2023-01-01")->Days());
    EXPECT_TRUE(log->Contains("[PlayHistory] 5 lines of the play history could not be read and are left out; the "
                              "file as it was is set aside as " +
                              Path() + ".corrupt"))
        << ::testing::PrintToString(log->Texts());
    // The copy is there after Load alone, before anything has been recorded over the file.
    EXPECT_TRUE(fs::exists(Path() + ".corrupt"));
}

TEST_F(PlayHistoryTest, AHistoryWithoutItsFirstLineCountsItsLines) {
    WriteFile(R"({"kind":"daily","day":"2023-11-10","date":"2023-11-10","seconds":50,"words":4,"bonus":1})"
              "\n");
    // The play line stands where the totals should be and must still be read as a play. With no
    // totals given, they are built from the lines, and the start date is the day of the line.
    PlayHistory h = Open();
    ASSERT_EQ(h.Lines().size(), 1u);
    EXPECT_EQ(h.Totals().dailies, 1);
    EXPECT_EQ(h.Totals().bonusWords, 1);
    EXPECT_EQ(h.Totals().since, CalendarDate::ParseIso("2023-11-10")->Days());
}

TEST_F(PlayHistoryTest, SomethingElseAtItsPlaceIsNotReadAndIsReplaced) {
    // A folder with the file's name can neither be read as text nor be written over, so recording
    // works only once it has been moved away.
    fs::create_directory(Path());
    {
        PlayHistory h = Open();
        EXPECT_TRUE(h.Lines().empty());
        EXPECT_TRUE(log->ContainsSubstring("[PlayHistory] The play history " + Path() + " cannot be read"));
        h.RecordLevel(1, 0, Play(1, 1, 0, 0));  // the folder was set aside
        EXPECT_FALSE(h.WriteFailing());
    }
    fs::remove(Path());
    ::mkfifo(Path().c_str(), 0600);
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the test here rather than fail it.
    PlayHistory h = Open();  // a FIFO is not waited on
    EXPECT_TRUE(h.Lines().empty());
    h.RecordLevel(1, 0, Play(1, 1, 0, 0));
    EXPECT_TRUE(fs::is_regular_file(Path()));
    EXPECT_EQ(Open().Lines().size(), 1u);
    // A link out of the progress folder is not followed.
    const fs::path outside = fs::temp_directory_path() / ("lexi_history_outside_" + std::to_string(::getpid()));
    // The file outside holds a valid history of one line. An empty result below therefore means
    // the link was refused, not that its contents were unreadable.
    std::ofstream(outside) << PlayHistory::Format(h.Lines(), h.Totals());
    fs::remove(Path());
    fs::create_symlink(outside, Path());
    EXPECT_TRUE(Open().Lines().empty());
    // This file lies outside the fixture's folder, so the destructor would not remove it.
    fs::remove(outside);
}

TEST_F(PlayHistoryTest, AFailedWriteIsTriedAgainWithTheNextLine) {
    const fs::path folder = dir / "missing";
    // Built by hand because Open always uses Path(), whose folder exists. Here the parent folder
    // is absent, so the first write must fail.
    PlayHistory h((folder / PlayHistory::kFileName).string());
    h.wallClock = [this] { return nowMs; };
    h.Load();
    h.RecordLevel(1, 0, Play(1, 1, 0, 0));
    EXPECT_TRUE(h.WriteFailing());
    EXPECT_TRUE(log->ContainsSubstring("[PlayHistory] The play history could not be written ("));
    fs::create_directories(folder);
    // The second record writes the whole history, not just its own line: the line that failed was
    // kept in memory and goes out with it.
    h.RecordLevel(2, 0, Play(1, 1, 0, 0));
    EXPECT_FALSE(h.WriteFailing());
    PlayHistory again((folder / PlayHistory::kFileName).string());
    again.Load();
    EXPECT_EQ(again.Lines().size(), 2u);
}

TEST_F(PlayHistoryTest, APlayCountsTheWordsOfItsRecordByTheirLetters) {
    LevelData level(R"({"id":"l","type":1,"letters":"TEAS","words":[{"word":"TEA"},{"word":"EATS"}]})");
    LevelSaveData record(level);
    // Words the level does not list count too, and case makes no difference: "at" has two letters,
    // "TEA" and "sat" three, "EATS" four, which gives {0,0,1,2,1}. The bonus count comes from
    // extraWords.
    record.foundWords = {"TEA", "sat", "EATS", "at"};
    record.extraWords = 2;
    const PuzzlePlay play = PuzzlePlay::Of(record, 61, 2);
    EXPECT_EQ(play.words, 4);
    EXPECT_EQ(play.bonusWords, 2);
    EXPECT_EQ(play.seconds, 61);
    EXPECT_EQ(play.hints, 2);
    EXPECT_EQ(play.letters, (std::vector<int>{0, 0, 1, 2, 1}));
}

// The game records every level it completes, its first time and when it is played again.
TEST(PlayHistoryGameTest, ACompletedLevelLeavesItsLine) {
    GameWorld w;
    // Level numbers run on across packs while packs count from 0: "a" and "b" are levels 1 and 2
    // of pack 0, and "c" is level 3 of pack 1.
    w.packs = {Pack("P", {Category("c", {ListLevel("a", "TEA", {"TEA"}), ListLevel("b", "CAT", {"CAT"})})}),
               Pack("Q", {Category("d", {ListLevel("c", "DOG", {"DOG"})})})};
    w.Start();
    w.Step(0.0);
    w.WaitForDictionary();
    w.gc->StartLevel(3);
    w.Spell("tea");  // not a word of this level, and no target either
    w.Spell("DOG");
    // Replaying starts from an empty record. The extra word of the first round is not carried
    // over, so the second line has one word where the first has two.
    w.gc->StartLevel(3);
    w.Spell("DOG");
    const std::vector<PlayLine> lines = w.gc->History().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].pack, 1);
    EXPECT_EQ(lines[0].day, CalendarDate::OfWallMs(w.clock.WallMs()).Days());
    EXPECT_EQ(lines[0].play.words, 2);
    EXPECT_EQ(lines[0].play.bonusWords, 1);
    // DOG and the extra word "tea" both have three letters, so both land at index 3.
    EXPECT_EQ(lines[0].play.letters, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(lines[1].play.words, 1);

    w.Start();  // a new run reads what the last one wrote
    EXPECT_EQ(w.gc->History().Lines().size(), 2u);
    EXPECT_EQ(w.gc->History().Totals().levels, 2);
}
