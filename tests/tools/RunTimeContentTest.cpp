// The levels the game makes as it runs are held to the content check like the shipped ones:
// every daily puzzle of a year and a thousand levels past the last shipped one.
#include <gtest/gtest.h>

#include <set>

#include "contentcheck/ContentCheck.h"
#include "game/content/PuzzleFactory.h"
#include "kit/ShippedRankedWords.h"

using namespace ContentTools;
using Lexiweave::CalendarDate;
using Lexiweave::PuzzleFactory;
using Lexiweave::RankedWords;

namespace {

struct Shipped {
    Lexicon lexicon;
    std::unordered_set<std::string> dictionary;
    std::unique_ptr<PuzzleFactory> factory;
    // The made levels start right after this one, at 971, so it has to follow the shipped level
    // count.
    int lastLevel = 970;
};

// Loads once, on the first call, and hands every later call the same object, so the files are not
// read again for each level. A lexicon that fails to load is recorded as a failure and left empty,
// and loading goes on.
const Shipped& Load() {
    static const Shipped shipped = [] {
        Shipped s;
        std::string error;
        auto lexicon = LoadLexicon(LexiconFiles::Defaults(), error);
        EXPECT_TRUE(lexicon) << error;
        if (lexicon) s.lexicon = std::move(*lexicon);
        std::vector<Issue> ignored;
        // A missing words.txt counts as an empty text, and issues of the dictionary itself are
        // dropped here.
        s.dictionary = CheckDictionaryText(
            ReadTextFile(std::string(LEXIWEAVE_RESOURCES_DIR) + "/words.txt").value_or(""), s.lexicon, ignored);
        s.factory = std::make_unique<PuzzleFactory>(testkit::ShippedRankedWords());
        return s;
    }();
    return shipped;
}

// Every issue of the level, one failure each.
void ExpectClean(const std::string& name, const std::optional<std::string>& text, const std::string& error,
                 std::set<std::string>& ids) {
    // Leaves only this function, so the caller's loop goes on with the next level.
    ASSERT_TRUE(text) << name << ": " << error;
    const Shipped& s = Load();
    const LevelCheckResult result = CheckLevelText(name, *text, s.lexicon, &s.dictionary);
    for (const Issue& issue : result.issues) ADD_FAILURE() << issue.ToString();
    // The set belongs to the calling test and lives through its whole loop, so an id is compared
    // with those of all earlier levels.
    EXPECT_TRUE(ids.insert(result.summary.id).second) << name << " repeats the id " << result.summary.id;
}

TEST(RunTimeContent, EveryDailyPuzzleOfAYearPassesTheContentCheck) {
    std::set<std::string> ids;
    const CalendarDate first = *CalendarDate::FromYmd(2024, 1, 1);
    // 2024 is a leap year: offsets 0 to 365 run from 1 January to 31 December.
    for (int i = 0; i < 366; ++i) {
        std::string error;
        const CalendarDate date = first.Plus(i);
        // The error is passed by reference, so ExpectClean reads what Daily wrote into it.
        ExpectClean("daily " + date.Iso(), Load().factory->Daily(date, error), error, ids);
    }
}

TEST(RunTimeContent, AThousandLevelsPastTheLastShippedOnePassTheContentCheck) {
    std::set<std::string> ids;
    // Runs from 971 to 1970, both included.
    for (int level = Load().lastLevel + 1; level <= Load().lastLevel + 1000; ++level) {
        std::string error;
        ExpectClean("level " + std::to_string(level), Load().factory->Endless(level, Load().lastLevel, error), error,
                    ids);
    }
}

}  // namespace
