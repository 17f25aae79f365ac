/*
 * Checks how the progress of one level is turned into JSON and read back. Records start from a
 * LevelData parsed out of inline JSON, are changed through their public fields, and are written
 * through Text, which compares the two ways of writing. The expected strings are exact, so the
 * order of keys and the spacing count as well as the values.
 */
#include <gtest/gtest.h>

#include "framework/foundation/Utilities.h"
#include "game/content/LevelSaveData.h"

using namespace Lexiweave;

namespace {

// The saved form; the record's own writer (used by the game's save) must give the same text.
std::string Text(const LevelSaveData& record) {
    std::string viaMap = Utilities::ConvertToJsonString(record.Save());
    std::string direct;
    record.AppendJson(direct);
    // A mismatch fails the test without stopping it, so the caller still compares the map's form
    // with its own expected text.
    EXPECT_EQ(direct, viaMap);
    return viaMap;
}

TEST(LevelSaveData, FreshGridRecordSavedForm) {
    LevelData level(R"({"id":"g","type":0,"letters":"CAT","rowCount":2,"colCount":3,
      "words":[{"word":"CAT","vertical":false,"rowIndex":0,"colIndex":0}]})");
    LevelSaveData record(level);
    // Cells crossed by a word start as 32, a space still to be filled, and cells outside every
    // word as 0: CAT covers row 0, so row 1 stays 0.
    EXPECT_EQ(Text(record), R"({"found_words":[],"hint_indices":[{"key":"CAT","value":[false,false,false]}],)"
                            R"("character_grid":[[32,32,32],[0,0,0]],"extra_words":0})");
    EXPECT_FALSE(record.HasChanged());
}

TEST(LevelSaveData, FreshListRecordHasNoGrid) {
    LevelData level(R"({"id":"l","type":1,"letters":"TEA","words":[{"word":"TEA"},{"word":"AT"}]})");
    LevelSaveData record(level);
    EXPECT_TRUE(record.characterGrid.empty());
    // The hint entries come out sorted by word, AT before TEA, although the level lists TEA first.
    EXPECT_EQ(Text(record), R"({"found_words":[],"hint_indices":[{"key":"AT","value":[false,false]},)"
                            R"({"key":"TEA","value":[false,false,false]}],"character_grid":[],"extra_words":0})");
}

TEST(LevelSaveData, HasChangedTable) {
    LevelData level(R"({"id":"l","type":1,"letters":"HOUSE","words":[{"word":"HOUSE"}]})");
    LevelSaveData hinted(level);
    hinted.FindHintFlags("HOUSE")->at(2) = true;
    EXPECT_TRUE(hinted.HasChanged());
    LevelSaveData extra(level);
    extra.extraWords = 1;
    EXPECT_TRUE(extra.HasChanged());
    LevelSaveData found(level);
    found.foundWords.push_back("HOUSE");
    EXPECT_TRUE(found.HasChanged());
    LevelSaveData grid(level);
    grid.characterGrid = {{u'H'}};
    EXPECT_FALSE(grid.HasChanged());  // the grid is not consulted
}

TEST(LevelSaveData, RoundTripKeepsEverythingInOrder) {
    LevelData level(R"({"id":"g","type":0,"letters":"ATE","rowCount":3,"colCount":2,"words":[
      {"word":"ZA","vertical":false,"rowIndex":2,"colIndex":0},
      {"word":"AT","vertical":false,"rowIndex":0,"colIndex":0},
      {"word":"ATE","vertical":true,"rowIndex":0,"colIndex":0}]})");
    LevelSaveData record(level);
    // Lower-case "tea" is no word of this level, yet it must come back as it stands: found words
    // keep their order and case.
    record.foundWords = {"AT", "tea"};
    record.extraWords = 1;
    record.FindHintFlags("ATE")->at(1) = true;
    record.characterGrid[0][0] = u'A';
    record.characterGrid[0][1] = u'T';
    const std::string saved = Text(record);
    auto doc = JsonDocument::Parse(saved);
    LevelSaveData restored(doc->Root());
    EXPECT_EQ(restored.foundWords, record.foundWords);
    EXPECT_EQ(restored.hintIndicesUsed, record.hintIndicesUsed);
    EXPECT_EQ(restored.characterGrid, record.characterGrid);
    EXPECT_EQ(restored.extraWords, 1);
    EXPECT_EQ(Text(restored), saved);
}

TEST(LevelSaveData, RestoreRulesForMissingAndBadParts) {
    auto empty = JsonDocument::Parse("{}");
    LevelSaveData blank(empty->Root());
    EXPECT_TRUE(blank.foundWords.empty());
    EXPECT_TRUE(blank.hintIndicesUsed.empty());
    EXPECT_EQ(blank.extraWords, 0);
    auto badRow = JsonDocument::Parse(R"({"character_grid":[5]})");
    EXPECT_THROW(LevelSaveData{badRow->Root()}, std::invalid_argument);
    auto twice = JsonDocument::Parse(R"({"hint_indices":[{"key":"A","value":[]},{"key":"A","value":[]}]})");
    // A repeated key is refused; neither entry silently wins over the other.
    EXPECT_THROW(LevelSaveData{twice->Root()}, std::invalid_argument);
}

}  // namespace
