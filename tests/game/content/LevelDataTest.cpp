/*
 * Checks how the JSON text of a level becomes a LevelData with its sorted words, and how a level
 * that cannot be played is reported. The text is parsed at the first question about its content,
 * and a failed parse counts as done, so the order of calls matters in these tests. The accessors
 * may throw on broken text, whereas Problem() gives the reason as a string. WordData is also
 * tested alone, built straight from a JSON object as a grid word and as a list word.
 */
#include <gtest/gtest.h>

#include "game/content/LevelData.h"

using namespace Lexiweave;

namespace {

// The words stand out of order here so that the sorting shows. AT runs across from (0,0) and ATE
// runs down from the same cell, sharing the A; the lookups by cell rely on that crossing.
const char* kGrid = R"({"id":"g1","type":0,"letters":"TEA","rowCount":3,"colCount":6,"words":[
  {"word":"TEA","awardCoins":false,"vertical":false,"rowIndex":0,"colIndex":3,"coinIndices":[]},
  {"word":"AT","awardCoins":true,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[1]},
  {"word":"EAT","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":5,"coinIndices":[0,2]},
  {"word":"ATE","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[]}]})";

TEST(LevelData, WordsAreSortedShortestFirstThenAlphabetically) {
    LevelData level(kGrid);
    std::vector<std::string> order;
    for (const auto& w : level.Words()) order.push_back(w.Word());
    EXPECT_EQ(order, (std::vector<std::string>{"AT", "ATE", "EAT", "TEA"}));
    // Both words have five letters, so the alphabet decides. A plain comparison of characters
    // would put the capital B before the small a.
    EXPECT_TRUE(LevelData::WordOrderLess("apple", "Bread"));  // case is not the first key
    EXPECT_TRUE(LevelData::WordOrderLess("tea", "Tea"));      // lower case first on a tie
}

TEST(LevelData, ParsesOnFirstUseOnly) {
    LevelData level(kGrid);
    level.GameLevelNumber = 7;
    EXPECT_EQ(level.GameLevelNumber, 7);
    // Setting the level number does not touch the text. This check has to come before Id(), which
    // sets off the parse.
    EXPECT_FALSE(level.IsLoaded());
    EXPECT_EQ(level.Id(), "g1");
    EXPECT_TRUE(level.IsLoaded());
    EXPECT_EQ(level.BoardRows(), 3);
    EXPECT_EQ(level.BoardCols(), 6);
    EXPECT_EQ(level.Letters(), "TEA");
}

TEST(LevelData, BrokenFileRaisesOnceAndStaysParsed) {
    LevelData level(R"({"id":"x","type":1,"words":[)");
    EXPECT_THROW(level.Id(), JsonParseError);
    // The failed parse still counts as loaded, so Words() below does not parse again and does not
    // throw a second time.
    EXPECT_TRUE(level.IsLoaded());
    EXPECT_NO_THROW(level.Words());
}

TEST(WordData, CellRangesFollowTheOrientation) {
    auto doc = JsonDocument::Parse(R"({"word":"CAT","vertical":true,"rowIndex":2,"colIndex":3,"coinIndices":[0,2]})");
    WordData down(doc->Root(), LevelDataType::Grid);
    EXPECT_EQ(down.BoardRowStartIndex(), 2);
    // The end index is inclusive: three letters down from row 2 end at 2 + 3 - 1 = 4, while the
    // column stays 3. The word across ends at column 3 + 3 - 1 = 5 in the same way.
    EXPECT_EQ(down.BoardRowEndIndex(), 4);
    EXPECT_EQ(down.BoardColStartIndex(), 3);
    EXPECT_EQ(down.BoardColEndIndex(), 3);
    EXPECT_EQ(*down.CoinIndices(), (std::vector<int>{0, 2}));

    auto across = JsonDocument::Parse(R"({"word":"CAT","vertical":false,"rowIndex":2,"colIndex":3})");
    WordData a(across->Root(), LevelDataType::Grid);
    EXPECT_EQ(a.BoardRowEndIndex(), 2);
    EXPECT_EQ(a.BoardColEndIndex(), 5);

    // A list level ignores the board keys.
    WordData listed(doc->Root(), LevelDataType::List);
    // The same JSON says vertical, row 2 and coins at 0 and 2; read as a list word it gives none
    // of them, and the coin list is absent rather than empty.
    EXPECT_FALSE(listed.IsVerticalOnBoard());
    EXPECT_EQ(listed.BoardRowStartIndex(), 0);
    EXPECT_FALSE(listed.CoinIndices().has_value());
}

TEST(LevelData, Lookups) {
    LevelData level(kGrid);
    ASSERT_NE(level.GetLevelWordData("tea"), nullptr);
    EXPECT_EQ(level.GetLevelWordData("tea")->Word(), "TEA");
    // The lookup by text ignores case but needs the whole word; the beginning of TEA is not
    // enough.
    EXPECT_EQ(level.GetLevelWordData("TE"), nullptr);

    // AT (across) and ATE (down) cross at (0,0): AT comes first in the word order.
    int letter = -1;
    const WordData* atCross = level.GetLevelWordData(0, 0, letter);
    ASSERT_NE(atCross, nullptr);
    EXPECT_EQ(atCross->Word(), "AT");
    EXPECT_EQ(letter, 0);
    // The last argument receives the place of the cell's letter within the word: (2,0) is the
    // third letter of ATE, so 2.
    const WordData* down = level.GetLevelWordData(2, 0, letter);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->Word(), "ATE");
    EXPECT_EQ(letter, 2);
    EXPECT_EQ(level.GetLevelWordData(2, 2, letter), nullptr);
    // A miss also writes the argument: it held 2 from the lookup before and is set back to 0.
    EXPECT_EQ(letter, 0);

    // With a direction given, the two words that share (0,0) can be told apart, whichever comes
    // first in the word order.
    EXPECT_EQ(level.GetLevelWordData(true, 0, 0)->Word(), "ATE");
    EXPECT_EQ(level.GetLevelWordData(false, 0, 0)->Word(), "AT");
    EXPECT_EQ(level.GetLevelWordData(true, 0, 1), nullptr);
}

}  // namespace

TEST(LevelData, LevelsThatCannotBePlayedSayWhyWithoutThrowingOrAllocating) {
    struct Case {
        const char* text;
        const char* why;  // empty: playable
    };
    // These two pieces are joined with the board size and end just before the column number. On
    // the 1 x 3 board CAT fits at column 0 only; at column 1 it would end at 3, past the last
    // column 2. The extreme values test the arithmetic: 2147483647 plus a word's length overflows
    // a 32-bit int, and so does 200000 x 200000.
    const std::string grid = R"({"id":"g","type":0,"letters":"CAT",)";
    const std::string word = R"("words":[{"word":"CAT","vertical":false,"rowIndex":0,"colIndex":)";
    const std::string cases[][2] = {
        {grid + R"("rowCount":1,"colCount":3,)" + word + "0}]}", ""},
        {grid + R"("rowCount":1,"colCount":3,)" + word + "1}]}", "outside the 1 x 3 grid"},
        {grid + R"("rowCount":1,"colCount":3,)" + word + "2147483647}]}", "outside"},
        {grid + R"("rowCount":1,"colCount":3,)" + word + "-1}]}", "outside"},
        {grid + R"("rowCount":1e10,"colCount":3,)" + word + "0}]}", "larger than"},
        {grid + R"("rowCount":200000,"colCount":200000,)" + word + "0}]}", "larger than"},
        {grid + R"("rowCount":0,"colCount":0,)" + word + "0}]}", "no cells"},
        {grid + R"("rowCount":1,"colCount":3,"words":[]})", "no words"},
        {R"({"id":"l","type":1,"letters":"TEA","words":[{"word":"TEA"},{"word":"TEA"}]})", "occurs twice"},
        // Spelling ignores case, so the second of these could never be found.
        {R"({"id":"l","type":1,"letters":"TEA","words":[{"word":"TEA"},{"word":"EAT"},{"word":"tea"}]})",
         "occurs twice"},
        {R"({"id":"l","type":1,"letters":"TEA","words":[{"word":""}]})", "empty word"},
        {R"({"id":"l","type":7,"letters":"TEA","words":[{"word":"TEA"}]})", "level type"},
        {R"({"id":"l","type":1,"words":[{"word":"TEA"}]})", "no wheel letters"},
        {"[1,2]", "not hold a JSON object"},
        {R"({"id":"x","words":[)", "not valid JSON"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        LevelData level(text);
        // Problem() must also answer for text that is not JSON at all, where an accessor such as
        // Id() throws.
        const std::string problem = level.Problem();
        if (why.empty()) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(level.IsPlayable());
        } else {
            EXPECT_NE(problem.find(why), std::string::npos) << problem;
            EXPECT_FALSE(level.IsPlayable());
            // Even a refused level reports a bounded row count, so a caller that sizes a board by
            // it does not ask for 200000 rows.
            EXPECT_LE(level.BoardRows(), 100);
        }
    }
    LevelData missing("");
    // A reason given with the source is handed back word for word by Problem(), in place of a
    // complaint about the text.
    missing.SetSource("levels/7.json", "the file is missing or cannot be read");
    EXPECT_EQ(missing.Source(), "levels/7.json");
    EXPECT_EQ(missing.Problem(), "the file is missing or cannot be read");
}
