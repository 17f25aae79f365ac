// The run-time level generator: the same seed gives the same level, every level it makes is one
// the game plays and its own check passes, the first levels ask every plain word of their wheel,
// and the check refuses each kind of broken level.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/Crossword.h"
#include "game/content/DifficultyCurve.h"
#include "game/content/LevelData.h"
#include "game/content/LevelGenerator.h"
#include "game/content/LevelRng.h"
#include "game/content/RankedWords.h"
#include "kit/ShippedRankedWords.h"

using namespace Lexiweave;

namespace {

const RankedWords& Shipped() { return *testkit::ShippedRankedWords(); }

// Builds one level from nothing but its number and seed: the generator and the random numbers are
// new at each call, so equal arguments can be compared for equal results. The second argument of
// ShapeFor runs from 1 to 80 and starts over, so level 80 gives 80 and level 81 gives 1. Without a
// result, the reason is in error.
std::optional<std::string> Make(int gameLevel, uint64_t seed, std::string& error) {
    LevelGenerator generator(Shipped());
    LevelRng rng(LevelRng::Mix(seed, static_cast<uint64_t>(gameLevel)));
    return generator.Make(DifficultyCurve::ShapeFor(gameLevel, (gameLevel - 1) % 80 + 1), "test", rng, error);
}

TEST(RankedWords, ReadsTheShippedListAndRefusesMalformedLines) {
    ASSERT_GT(Shipped().Words().size(), 5000u);
    const RankedWord* eat = Shipped().Find("eat");
    ASSERT_NE(eat, nullptr);
    EXPECT_EQ(RankedWords::TierOf(eat->commonness), WordTier::Plain);
    EXPECT_TRUE(eat->baseForm);
    EXPECT_EQ(Shipped().Find("treed"), nullptr) << "a rare inflection is no target";

    std::string error;
    auto ok = RankedWords::Parse("ate\t90\tI\neat\t99\tL\n", error);
    ASSERT_TRUE(ok) << error;
    // Writing the list out again gives the same text, tabs and line ends included.
    EXPECT_EQ(ok->Serialize(), "ate\t90\tI\neat\t99\tL\n");
    EXPECT_EQ(ok->WithLetters("aet").size(), 2u);
    // Each text breaks one rule: a missing field, a number above 99 or below 0, a capital letter,
    // a word of two letters, an unknown last field, words out of alphabetical order, and a word
    // given twice.
    for (const char* bad : {"eat\t99\n", "eat\t100\tL\n", "eat\t-1\tL\n", "Eat\t9\tL\n", "ea\t9\tL\n", "eat\t9\tX\n",
                            "tea\t9\tL\neat\t9\tL\n", "eat\t9\tL\neat\t9\tL\n"}) {
        EXPECT_FALSE(RankedWords::Parse(bad, error)) << bad;
    }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevelAndAnotherSeedAnother) {
    int differing = 0;
    for (int level : {1, 14, 60, 333, 800, 970, 1500, 100000}) {
        std::string error;
        const auto a = Make(level, 7, error);
        ASSERT_TRUE(a) << level << ": " << error;
        EXPECT_EQ(Make(level, 7, error), a) << level;
        // Compares the whole level text. Two of the eight levels may come out the same under the
        // other seed, as the check below asks for six.
        differing += Make(level, 8, error) != a;
    }
    EXPECT_GE(differing, 6);
}

// Every level the curve asks for, past the shipped ones too, is made, plays in the game and
// passes the generator's own check; its words come in at most the share of rarer ones.
TEST(LevelGenerator, LevelsAlongTheCurvePlayAndPassTheCheck) {
    // Takes each level up to 40 and then every 37th (77, 114 and so on to 1964), which covers the
    // curve without making 2000 levels.
    for (int level = 1; level <= 2000; level += level < 40 ? 1 : 37) {
        std::string error;
        const auto text = Make(level, 20241222, error);
        ASSERT_TRUE(text) << level << ": " << error;
        LevelData data(*text);
        EXPECT_TRUE(data.IsPlayable()) << level << ": " << data.Problem();
        const LevelShape shape = DifficultyCurve::ShapeFor(level, (level - 1) % 80 + 1);
        EXPECT_EQ(static_cast<int>(data.Letters().size()), shape.letterCount) << level;
        // The generator may fall one word short of the shape's minimum, but not below two: a
        // minimum of 5 allows 4, a minimum of 2 still asks for 2.
        EXPECT_GE(static_cast<int>(data.Words().size()), std::max(2, shape.minWords - 1)) << level;
        EXPECT_LE(static_cast<int>(data.Words().size()), shape.wantWords) << level;
        int rarer = 0;
        for (const WordData& w : data.Words()) {
            std::string lower = w.Word();
            // The ranked list holds lower case only, so the level's word is lowered before the
            // lookup. The lambda takes an unsigned char because std::tolower is undefined for
            // negative values.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const RankedWord* ranked = Shipped().Find(lower);
            ASSERT_NE(ranked, nullptr) << level << ": " << w.Word();
            rarer += RankedWords::TierOf(ranked->commonness) == WordTier::Rarer;
        }
        // The shape's limit on rarer words may be passed by two at most.
        EXPECT_LE(rarer, shape.maxRarer + 2) << level;
    }
}

// The teaching levels ask every plain word their wheel spells, and nothing rarer.
TEST(LevelGenerator, TheFirstLevelsAskEveryPlainWordOfTheirWheel) {
    LevelGenerator generator(Shipped());
    for (int level = 1; level <= DifficultyCurve::kTeachingLevels; ++level) {
        LevelRng rng(LevelRng::Mix(1, static_cast<uint64_t>(level)));
        std::string error;
        const auto text = generator.Make(DifficultyCurve::ShapeFor(level, level), "t", rng, error);
        ASSERT_TRUE(text) << level << ": " << error;
        LevelData data(*text);
        std::string wheel = data.Letters();
        std::transform(wheel.begin(), wheel.end(), wheel.begin(), [](unsigned char c) { return std::tolower(c); });
        std::vector<std::string> asked;
        for (const WordData& w : data.Words()) {
            std::string lower = w.Word();
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            asked.push_back(lower);
            EXPECT_NE(RankedWords::TierOf(Shipped().Find(lower)->commonness), WordTier::Rarer) << lower;
        }
        for (const RankedWord& w : Shipped().Words()) {
            // A word longer than the wheel cannot be spelled from it, so it is skipped before the
            // letters are compared.
            if (RankedWords::TierOf(w.commonness) != WordTier::Plain || w.word.size() > wheel.size()) continue;
            // Letters are taken from a copy of the wheel one at a time, so a letter needed twice
            // must be there twice: on the wheel "tea", the word "tat" uses up the only t and fails
            // at its second.
            std::string left = wheel;
            bool spells = true;
            for (char c : w.word) {
                const auto at = left.find(c);
                if (at == std::string::npos) {
                    spells = false;
                    break;
                }
                left.erase(at, 1);
            }
            if (spells) {
                EXPECT_NE(std::find(asked.begin(), asked.end(), w.word), asked.end()) << level << ": " << w.word;
            }
        }
    }
}

// A crossword takes the plain word over a rarer one that fits as well.
TEST(Crossword, PlainWordsGoOnTheBoardBeforeRarerOnes) {
    // Twenty seeds, so that the plain word is not on the board by a lucky draw.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        LevelRng rng(seed);
        CrosswordRequest request;
        request.base = "team";
        // The plain word has the lowest number, 1 against 90, so only its tier can put it first.
        request.pool = {{"tame", 90, WordTier::Rarer}, {"meat", 1, WordTier::Plain}, {"mate", 90, WordTier::Rarer}};
        request.minWords = 2;
        request.wantWords = 2;
        // A rarer word would be allowed, so meat is there by preference and not because the limit
        // shut the others out. With two words wanted, there is one place beside the base.
        request.maxRarer = 1;
        const auto crossword = BuildCrossword(request, rng);
        ASSERT_TRUE(crossword);
        ASSERT_EQ(crossword->words.size(), 2u);
        EXPECT_EQ(crossword->words[1].word, "meat") << seed;
    }
}

// Holds "ate" as well, so the cases below that place it are refused for where it lies and not for
// being unknown; "tee" is missing on purpose.
RankedWords Small() {
    RankedWords words;
    for (const char* w : {"ate", "eat", "eta", "tea"}) words.Add(RankedWord{w, 80, true});
    return words;
}

// EAT across the top, TEA down from its T: a sound 3 x 3 board.
GeneratedLevel Sound() {
    GeneratedLevel level;
    level.base = "eat";
    level.letters = "TEA";
    level.rows = 3;
    level.cols = 3;
    level.words = {{"eat", 0, 0, false, {}, false}, {"tea", 0, 2, true, {}, false}};
    return level;
}

TEST(LevelGenerator, TheCheckRefusesEachKindOfBrokenLevel) {
    const RankedWords words = Small();
    // The unbroken board must pass first, or a refusal below could come from the board itself and
    // not from the change made to it.
    EXPECT_EQ(LevelGenerator::Problem(Sound(), words), "");
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*breakIt)(GeneratedLevel&);
        const char* expect;
    };
    // Each change starts from EAT in row 0 and TEA down column 2. Moved to row 1, TEA would end in
    // row 3 of a board whose last row is 2. ATE down from the T puts an A on it. ATE in row 1 lies
    // right under EAT, while in row 2 an empty row parts them. A fourth column holds no letter.
    // Some changes break two rules, so the order of the checks counts: eleven rows also leave
    // empty edges, yet the size has to be named.
    const Case cases[] = {
        {"a word not ranked", [](GeneratedLevel& l) { l.words[1].word = "tee"; }, "is not a word a level may ask"},
        {"a word the wheel cannot spell", [](GeneratedLevel& l) { l.letters = "TEB"; }, "cannot spell"},
        {"a wheel longer than its words", [](GeneratedLevel& l) { l.letters = "TEAS"; }, "every letter"},
        {"a word asked twice", [](GeneratedLevel& l) { l.words[1].word = "eat"; }, "asked twice"},
        {"a word off the board", [](GeneratedLevel& l) { l.words[1].row = 1; }, "runs off the board"},
        {"crossing on another letter", [](GeneratedLevel& l) { l.words[1] = {"ate", 0, 2, true, {}, false}; },
         "different letter"},
        {"letters touching", [](GeneratedLevel& l) { l.words[1] = {"ate", 1, 0, false, {}, false}; }, "touch"},
        {"a board in pieces",
         [](GeneratedLevel& l) {
             l.rows = 3;
             l.words[1] = {"ate", 2, 0, false, {}, false};
         },
         "pieces"},
        {"an empty edge", [](GeneratedLevel& l) { l.cols = 4; }, "edge"},
        {"a board too large", [](GeneratedLevel& l) { l.rows = 11; }, "the board is 11 x 3"},
    };
    for (const Case& c : cases) {
        // A new board for each case, so the changes do not add up.
        GeneratedLevel level = Sound();
        c.breakIt(level);
        EXPECT_NE(LevelGenerator::Problem(level, words).find(c.expect), std::string::npos)
            << c.name << ": " << LevelGenerator::Problem(level, words);
    }
}

// The curve rises with the level number alone: its averages never fall, and the shapes of
// neighbouring levels round to them.
TEST(DifficultyCurve, RisesWithTheLevelNumberAlone) {
    for (int level = 2; level <= 1200; ++level) {
        EXPECT_GE(DifficultyCurve::LettersAt(level), DifficultyCurve::LettersAt(level - 1)) << level;
        EXPECT_GE(DifficultyCurve::WordsAt(level), DifficultyCurve::WordsAt(level - 1)) << level;
        EXPECT_GE(DifficultyCurve::RarerPercentAt(level), DifficultyCurve::RarerPercentAt(level - 1)) << level;
    }
    // As the loop above shows that the share never falls, a zero here means that no earlier level
    // has a share above zero.
    EXPECT_EQ(DifficultyCurve::RarerPercentAt(60), 0);
    for (int from : {31, 200, 500, 900}) {
        int letters = 0;
        // The second argument stays at 1, so that only the level number changes over the fifty
        // levels.
        for (int level = from; level < from + 50; ++level) letters += DifficultyCurve::ShapeFor(level, 1).letterCount;
        // LettersAt counts in hundredths of a letter, and the sum over 50 levels doubled is the
        // average times 100: an average of 4.5 letters sums to 225 and gives 450. It is held
        // against the middle of the stretch and may differ by a quarter of a letter.
        EXPECT_NEAR(letters * 2, DifficultyCurve::LettersAt(from + 25), 25) << from;
    }
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(DifficultyCurve::ShapeFor(level, level).letterCount, 3);
    // Level 15 is the last of the two with the all-plain rule; 16 is the first level checked
    // without it.
    EXPECT_TRUE(DifficultyCurve::ShapeFor(15, 15).allPlain);
    EXPECT_FALSE(DifficultyCurve::ShapeFor(16, 16).allPlain);
    EXPECT_TRUE(DifficultyCurve::ShapeFor(26, 26).list);
}

}  // namespace
