/*
 * Checks what the grid and list boards show for a level: tile size and placement, the blank, hint
 * and found states, coins, animations and clicks. A test builds a TestLevel, passes its `active`
 * to Setup, may then show, hint or shake words, and reads the tiles back through CellAt or
 * WordCells. Tile states change inside those calls, while animated colours, scales and offsets
 * need frames, so tests step the scene before they read final values. Initialize runs in SetUp,
 * ahead of the first Setup.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardScene.h"

using namespace boardtest;
using engine::LayoutRect;
using engine::SceneObject;
using Lexiweave::WordBoardCell;
using Lexiweave::WordBoardCellState;
using Tallowcraft::UIAnimation;

namespace {

class GridBoardTest : public ::testing::Test {
protected:
    // Must stay ahead of `grid`, which is bound to an object inside it; in the other order the
    // reference would be taken from a scene not yet built.
    BoardScene s;
    Lexiweave::WordBoardGrid& grid = *s.surface.grid;

    void SetUp() override { grid.Initialize(); }
    // Call this before Setup, which works out the cell size from the board's rect.
    void SizeBoard(Vec2 size) { LayoutRect::Of(grid.Object())->SetSizeDelta(size); }
    WordBoardCell* Cell(int r, int c) { return grid.CellAt(r, c); }
};

// "CAT" across row 0 and "COW" down column 0 cross at (0, 0); "TOW" down column 2.
std::string CrossingLevel() {
    // The rows read C A T, then O and W in columns 0 and 2 only, so slots (1, 1) and (2, 1) stay
    // uncovered. CAT and TOW also cross, at (0, 2).
    return GridLevelJson(3, 3, "CATOW", {{"CAT", 0, 0, false, {}}, {"COW", 0, 0, true, {}}, {"TOW", 0, 2, true, {}}});
}

}  // namespace

TEST_F(GridBoardTest, CellSizeFollowsTheTighterSideAndTheContainerHugsTheSlots) {
    SizeBoard({700, 900});
    TestLevel level(GridLevelJson(10, 8, "ABCDEFGH", {{"ABCDEFGH", 0, 0, false, {}}, {"ABCDEFGHIJ", 0, 7, true, {}}}));
    grid.Setup(level.active);
    // Slots are 10 apart. Across, (700 - 7 * 10) / 8 = 78.75; down, (900 - 9 * 10) / 10 = 81. The
    // smaller one wins, so the container takes the full width but only 877.5 of the height.
    EXPECT_FLOAT_EQ(grid.GridCellSize(), 78.75f);
    s.Layout();
    LayoutRect& container = *LayoutRect::Of(*grid.BoardContainer());
    EXPECT_NEAR(container.Width(), 700.0f, 1e-3f);
    EXPECT_NEAR(container.Height(), 10 * 78.75f + 90, 1e-3f);
    // Slot (r, c) sits in row r from the top and column c from the left.
    LayoutRect& first = *LayoutRect::Of(*grid.CellPlacement(0, 0));
    LayoutRect& last = *LayoutRect::Of(*grid.CellPlacement(9, 7));
    EXPECT_EQ(grid.CellPlacement(3, 5)->Name(), "cell_3_5");
    EXPECT_LT(first.WorldPosition().x, last.WorldPosition().x);
    // World y grows upwards, unlike screen pixels, so the top row has the larger y.
    EXPECT_GT(first.WorldPosition().y, last.WorldPosition().y);
    EXPECT_NEAR(first.Width(), 78.75f, 1e-3f);
}

TEST_F(GridBoardTest, SmallBoardIsCappedAndCentred) {
    SizeBoard({1000, 800});
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    s.Layout();
    // Without the limit the height would give (800 - 2 * 10) / 3 = 260, so the cap of 200 decides.
    // The container is then 3 * 200 + 2 * 10 = 620 on each side.
    EXPECT_FLOAT_EQ(grid.GridCellSize(), 200.0f);
    LayoutRect& container = *LayoutRect::Of(*grid.BoardContainer());
    EXPECT_NEAR(container.Width(), 620.0f, 1e-3f);
    EXPECT_NEAR(container.Height(), 620.0f, 1e-3f);
    const Vec2 boardCentre = LayoutRect::Of(grid.Object())->WorldPosition();
    EXPECT_NEAR(container.WorldPosition().x, boardCentre.x, 1e-3f);
    EXPECT_NEAR(container.WorldPosition().y, boardCentre.y, 1e-3f);
}

TEST_F(GridBoardTest, TilesAreScaledSoTheirLargerSideFillsTheSlot) {
    SceneObject* tmpl = boardkit::MakeTileTemplate(s.Scene(), s.surface.templates, {120, 100});
    grid.cellTemplate = tmpl;
    // SetUp has already initialized the board with the standard template, so this is repeated
    // after the swap to have tiles made from the new one.
    grid.Initialize();
    SizeBoard({700, 900});
    TestLevel level(GridLevelJson(10, 8, "AB", {{"AB", 0, 0, false, {}}}));
    grid.Setup(level.active);
    // The slot is 78.75, as in the other 10 by 8 board, and the template's larger side is 120:
    // 78.75 / 120 = 0.65625. Scaling by the side of 100 would give 0.7875 and a tile 94.5 wide,
    // larger than its slot.
    EXPECT_FLOAT_EQ(Cell(0, 1)->Object().localScale.x, 0.65625f);
    EXPECT_FLOAT_EQ(Cell(0, 1)->Object().localScale.y, 0.65625f);
}

TEST_F(GridBoardTest, CrossingWordsShareOneTileAndUncoveredSlotsHaveNone) {
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    const auto cat = grid.WordCells(level.Find("CAT"));
    const auto cow = grid.WordCells(level.Find("COW"));
    ASSERT_EQ(cat.size(), 3u);
    ASSERT_EQ(cow.size(), 3u);
    // These compare pointers: it must be one tile object, not two tiles with equal letters.
    EXPECT_EQ(cat[0], cow[0]);
    EXPECT_EQ(cat[2], grid.WordCells(level.Find("TOW"))[0]);
    // An uncovered slot still has its placement object, so code that walks the board must expect
    // CellAt to return null there.
    EXPECT_EQ(Cell(1, 1), nullptr);
    EXPECT_NE(grid.CellPlacement(1, 1), nullptr);
    EXPECT_EQ(cow[2]->letterText->Text(), "W");
    EXPECT_EQ(cow[2]->Row(), 2);
    EXPECT_EQ(cow[2]->Col(), 0);

    // Every tile starts hidden, tinted with the pack colour, on the light background.
    for (WordBoardCell* c : cat) {
        EXPECT_EQ(c->CurrentState(), WordBoardCellState::Blank);
        EXPECT_EQ(c->letterText->GetColor().a, 0.0f);
        EXPECT_FALSE(c->letterBackground->Object().ActiveSelf());
        EXPECT_EQ(c->letterBackground->GetColor(), level.pack.color);
        EXPECT_TRUE(c->whiteBG->ActiveSelf());
        EXPECT_FALSE(c->blackBG->ActiveSelf());
    }

    grid.ShowWord(level.Find("CAT"));
    // COW's first tile is found through CAT while its second stays blank, so a found tile does not
    // prove that each word crossing it was found.
    EXPECT_EQ(cow[0]->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(cow[1]->CurrentState(), WordBoardCellState::Blank);
}

TEST_F(GridBoardTest, RevealAnimatesEachNewTileAfterItsPositionsDelay) {
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    grid.ShowWord(level.Find("CAT"));
    // CAT's reveal has to finish first, or its animations would still sit on the shared tile and
    // hide whether COW started new ones there.
    s.Run(1.0);
    const auto cow = grid.WordCells(level.Find("COW"));
    EXPECT_EQ(AnimationsOn(cow[0]->letterText->Object()), 0u) << "finished animations remove themselves";

    grid.ShowWord(level.Find("COW"));
    // The shared, already found tile is left alone.
    EXPECT_EQ(AnimationsOn(cow[0]->letterText->Object()), 0u);
    EXPECT_EQ(AnimationsOn(cow[0]->letterBackground->Object()), 0u);
    // Starts at 1 because letter 0 is the shared tile. The delay follows the index in the word,
    // not the count of newly revealed tiles: O waits 0.01 s and W 0.02 s although C is skipped.
    for (int i = 1; i < 3; ++i) {
        const auto colour = UIAnimation::GetAnimation(cow[i]->letterText->Object(), UIAnimation::Type::Color);
        const auto scaleX = UIAnimation::GetAnimation(cow[i]->letterText->Object(), UIAnimation::Type::ScaleX);
        const auto plate = UIAnimation::GetAnimation(cow[i]->letterBackground->Object(), UIAnimation::Type::Color);
        ASSERT_TRUE(colour && scaleX && plate) << i;
        EXPECT_FLOAT_EQ(colour->startDelay, i * 0.01f);
        EXPECT_FLOAT_EQ(plate->startDelay, i * 0.01f);
        EXPECT_EQ(colour->style, UIAnimation::Style::Custom);
        // The start of the reveal shows at once: invisible, zero-scaled letters.
        EXPECT_EQ(cow[i]->letterText->GetColor().a, 0.0f);
        EXPECT_EQ(cow[i]->letterText->Object().localScale.x, 0.0f);
        EXPECT_TRUE(cow[i]->letterBackground->Object().ActiveSelf());
    }
    s.Run(1.0);
    EXPECT_EQ(cow[2]->letterText->GetColor(), cow[2]->foundTextColor);
    EXPECT_EQ(cow[2]->letterText->Object().localScale.x, 1.0f);
}

TEST_F(GridBoardTest, HintThenFoundFadesTheLetterColourAndFoundIsFinal) {
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    // TOW starts at row 0 and runs down column 2, so its letter 1 is the O at (1, 2).
    grid.ShowLetterForHint(level.Find("TOW"), 1);
    WordBoardCell* o = Cell(1, 2);
    EXPECT_EQ(o->CurrentState(), WordBoardCellState::Hint);
    EXPECT_NE(UIAnimation::GetAnimation(o->letterText->Object(), UIAnimation::Type::ScaleY), nullptr);
    // Lets the hint's own animations end. The missing ScaleX further down then shows that finding
    // a letter already visible only fades its colour and does not scale it in again.
    s.Run(1.0);
    grid.ShowWord(level.Find("TOW"));
    UIAnimation* fade = UIAnimation::GetAnimation(o->letterText->Object(), UIAnimation::Type::Color);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fromColor, o->normalTextColor);
    EXPECT_EQ(fade->toColor, o->foundTextColor);
    EXPECT_EQ(UIAnimation::GetAnimation(o->letterText->Object(), UIAnimation::Type::ScaleX), nullptr);
    s.Run(1.0);
    // A late hint must neither take a found tile back to Hint nor start an animation on it.
    grid.ShowLetterForHint(level.Find("TOW"), 1);
    EXPECT_EQ(o->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(AnimationsOn(o->letterText->Object()), 0u);
}

TEST_F(GridBoardTest, WithAnimationsOffStatesChangeAtOnceAndNoAnimationIsMade) {
    // No frame is stepped in this test, so the values checked must have been set inside the calls
    // themselves.
    grid.animateInCells = false;
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    grid.ShowLetterForHint(level.Find("COW"), 2);
    grid.ShowWord(level.Find("CAT"));
    for (WordBoardCell* c : grid.WordCells(level.Find("CAT"))) {
        EXPECT_EQ(c->CurrentState(), WordBoardCellState::Found);
        EXPECT_EQ(c->letterText->GetColor().a, 1.0f);
        EXPECT_EQ(AnimationsOn(c->letterText->Object()) + AnimationsOn(c->letterBackground->Object()), 0u);
    }
    // This is COW's letter 2, outside CAT, so it keeps its hint while CAT's tiles become found.
    EXPECT_EQ(Cell(2, 0)->CurrentState(), WordBoardCellState::Hint);
    EXPECT_EQ(AnimationsOn(Cell(2, 0)->letterText->Object()), 0u);
}

TEST_F(GridBoardTest, SetupRestoresSavedProgressWithoutAnimation) {
    TestLevel level(CrossingLevel());
    // The record is filled before Setup, which is when the board reads it. Hints are saved as
    // flags by letter index: flag 2 of TOW is the tile at (2, 2), and the unset flag 1 leaves (1,
    // 2) blank.
    level.active.levelSaveData->foundWords = {"CAT"};
    (*level.active.levelSaveData->FindHintFlags("TOW"))[2] = true;
    grid.Setup(level.active);
    EXPECT_EQ(Cell(0, 1)->CurrentState(), WordBoardCellState::Found);
    EXPECT_EQ(Cell(2, 2)->CurrentState(), WordBoardCellState::Hint);
    EXPECT_EQ(Cell(1, 2)->CurrentState(), WordBoardCellState::Blank);
    EXPECT_EQ(AnimationsOn(Cell(0, 1)->letterText->Object()), 0u);
    EXPECT_EQ(AnimationsOn(Cell(2, 2)->letterText->Object()), 0u);
}

TEST_F(GridBoardTest, SettingUpAgainAfterClearGivesTheSameBoard) {
    TestLevel level(GridLevelJson(3, 3, "CATOW", {{"CAT", 0, 0, false, {1}}, {"COW", 0, 0, true, {0, 2}}}));
    grid.Setup(level.active);
    grid.ShowWord(level.Find("CAT"));
    // Only 0.1 s runs here, against the full second other tests give a reveal, so the board is
    // cleared soon after the reveal began.
    s.Run(0.1);
    // Compared as sets because the slots may get their tiles in a different order; what must match
    // is the group of five objects. The two words have six letters and share one.
    const std::set<WordBoardCell*> before{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 0), Cell(2, 0)};
    grid.Clear();
    // The same level is set up again and its tiles come back blank: ShowWord changes only the
    // board, and the progress record has to be updated separately.
    grid.Setup(level.active);
    const std::set<WordBoardCell*> after{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 0), Cell(2, 0)};
    EXPECT_EQ(before, after) << "pooled tiles are reused";
    EXPECT_EQ(grid.CellPlacement(2, 1)->Name(), "cell_2_1");
    // Coins: CAT letter 1, COW letters 0 and 2 (the crossing tile got its coin from COW).
    EXPECT_TRUE(Cell(0, 0)->HasCoin());
    EXPECT_TRUE(Cell(0, 1)->HasCoin());
    EXPECT_TRUE(Cell(2, 0)->HasCoin());
    EXPECT_FALSE(Cell(1, 0)->HasCoin());
    EXPECT_TRUE(Cell(0, 1)->coinObject->ActiveSelf());
    EXPECT_FALSE(Cell(1, 0)->coinObject->ActiveSelf());
    for (auto* c : after) {
        EXPECT_EQ(c->CurrentState(), WordBoardCellState::Blank);
        EXPECT_EQ(AnimationsOn(c->letterText->Object()), 0u) << "animations of the last use are removed";
        EXPECT_EQ(c->letterText->Object().localScale.x, 1.0f);
    }
}

TEST_F(GridBoardTest, DarkCategoriesShowTheDarkBackground) {
    TestLevel level(CrossingLevel());
    // Has to be set before Setup, which picks each tile's background.
    level.category.darkTiles = true;
    grid.Setup(level.active);
    EXPECT_TRUE(Cell(0, 0)->blackBG->ActiveSelf());
    EXPECT_FALSE(Cell(0, 0)->whiteBG->ActiveSelf());
}

TEST_F(GridBoardTest, ShakeMovesNeighboursOppositeWaysAndEndsAtRestAfterAQuarterSecond) {
    TestLevel level(GridLevelJson(4, 4, "WORD", {{"WORD", 1, 0, false, {}}, {"DRAW", 0, 3, true, {}}}));
    grid.Setup(level.active);
    const auto tiles = grid.WordCells(level.Find("WORD"));
    grid.ShakeWord(level.Find("WORD"));
    // Offsets of the even-numbered tiles after each 0.05 s step; odd ones get the opposite sign,
    // so tile 1 starts at -10. Five steps make up the 0.25 s, and the last value is the rest
    // position.
    const float expected[5] = {10, -10, 10, -10, 0};
    for (int step = 0; step < 5; ++step) {
        s.Step(0.05);
        for (int k = 0; k < 4; ++k) {
            const float sign = k % 2 == 0 ? 1.0f : -1.0f;
            EXPECT_NEAR(tiles[k]->RectT()->AnchoredPosition().y, expected[step] * sign, 1e-3f)
                << "step " << step << " tile " << k;
            EXPECT_EQ(tiles[k]->RectT()->AnchoredPosition().x, 0.0f);
        }
    }
    // A vertical word shakes sideways.
    const auto down = grid.WordCells(level.Find("DRAW"));
    grid.ShakeWord(level.Find("DRAW"));
    s.Step(0.05);
    // Index 1 is an odd tile, hence -10, now on x. Its slot (1, 3) also belongs to WORD, which
    // moved it on y before, so the zero y below also shows that the first shake left no offset
    // behind.
    EXPECT_NEAR(down[1]->RectT()->AnchoredPosition().x, -10.0f, 1e-3f);
    EXPECT_EQ(down[1]->RectT()->AnchoredPosition().y, 0.0f);
    s.Run(0.3, 0.05);
    EXPECT_NEAR(down[1]->RectT()->AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(GridBoardTest, AWordSpelledAgainFlashesItsPlatesAndTheyComeBackToTheirColour) {
    TestLevel level(GridLevelJson(4, 4, "WORD", {{"WORD", 1, 0, false, {}}, {"DRAW", 0, 3, true, {}}}));
    grid.Setup(level.active);
    grid.ShowWord(level.Find("WORD"));
    s.Run(1.0, 0.05);
    const auto tiles = grid.WordCells(level.Find("WORD"));
    const engine::Color rest = tiles[0]->letterBackground->GetColor();
    // DRAW's letter 0 is at (0, 3), off WORD's row. Its letter 1 would not do, because that tile
    // is shared with WORD and flashes with it.
    const engine::Color untouched = grid.WordCells(level.Find("DRAW"))[0]->letterBackground->GetColor();
    auto lightness = [](engine::Color c) { return c.r + c.g + c.b; };
    grid.ShakeWord(level.Find("WORD"));
    // No frame has run since ShakeWord, so the flash must be applied within the call. The margin
    // of 0.3 is on the sum of the three channels, about 0.1 for each.
    for (WordBoardCell* tile : tiles) {
        EXPECT_GT(lightness(tile->letterBackground->GetColor()), lightness(rest) + 0.3f) << "lit at once";
    }
    // Spelled again while it still shines: it lights up again and still ends at its colour.
    s.Step(0.2);
    // If a second flash took the still bright plate as its resting colour, the plate would stay
    // too light for good; the comparison with `rest` catches that.
    grid.ShakeWord(level.Find("WORD"));
    s.Run(0.6, 0.05);
    for (WordBoardCell* tile : tiles) {
        const engine::Color c = tile->letterBackground->GetColor();
        EXPECT_NEAR(lightness(c), lightness(rest), 1e-4f);
        EXPECT_NEAR(c.a, rest.a, 1e-4f);
    }
    EXPECT_EQ(grid.WordCells(level.Find("DRAW"))[0]->letterBackground->GetColor(), untouched)
        << "a word only shares its flash with the tiles it covers";
}

TEST_F(GridBoardTest, ClicksReportTheBoardPosition) {
    TestLevel level(CrossingLevel());
    grid.Setup(level.active);
    Cell(0, 2)->OnClick();  // nobody listens yet: nothing happens
    std::vector<std::pair<int, int>> clicks;
    grid.OnWordBoardCellClicked.Add([&](int r, int c) { clicks.emplace_back(r, c); });
    // A frame runs first so that the layout is in place before the tile's screen position is read.
    s.Step();
    const Vec2 p = BoardScene::ScreenOf(*Cell(2, 0)->RectT());
    s.Down(p);
    s.Step();
    s.Up(p);
    s.Step();
    // Exactly one entry: the direct OnClick came before the listener was added and is not
    // delivered later, and a press with its release makes one click.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 0}}));
}

// ---------------------------------------------------------------- list board

namespace {

class ListBoardTest : public ::testing::Test {
protected:
    BoardScene s;
    Lexiweave::WordBoardList& list = *s.surface.list;

    void SetUp() override { list.Initialize(); }

    static std::vector<std::string> Words(int n) {
        std::vector<std::string> w;
        for (int i = 0; i < n; ++i) w.push_back(std::string("AB") + static_cast<char>('A' + i));
        return w;
    }
    // For each column container, the word indices of its rows.
    std::vector<std::vector<int>> Columns() {
        std::vector<std::vector<int>> out;
        for (SceneObject* column : list.BoardContainer()->Children()) {
            // One board is set up several times in a test, so containers from an earlier level can
            // remain as inactive children; these must not count as columns or rows.
            if (!column->ActiveSelf()) continue;
            std::vector<int> rows;
            for (SceneObject* row : column->Children()) {
                if (!row->ActiveSelf()) continue;
                // On the list board a tile's Row is the index of its word, so the first letter's
                // tile is enough to identify the whole row.
                SceneObject* holder = row->Child(0);
                rows.push_back(holder->GetComponentInChildren<WordBoardCell>()->Row());
            }
            out.push_back(rows);
        }
        return out;
    }
};

}  // namespace

TEST_F(ListBoardTest, WordsRunDownTheColumnsInOrder) {
    struct Case {
        int words;
        std::vector<std::vector<int>> columns;
    };
    // Words left over after an even split go to the leading columns: 7 in two columns is 4 + 3,
    // and 16 in three is 6 + 5 + 5. No Clear runs between the cases, so each Setup must also
    // replace the previous layout.
    const Case cases[] = {
        {7, {{0, 1, 2, 3}, {4, 5, 6}}},
        {16, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}},
        {5, {{0, 1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        TestLevel level(ListLevelJson("ABC", Words(c.words)));
        list.Setup(level.active);
        EXPECT_EQ(Columns(), c.columns) << c.words << " words";
    }
}

TEST_F(ListBoardTest, TilesKnowTheirWordAndLetterAndCoinWordsCarryACoinOnEveryLetter) {
    // The flags go by word: COAT is second, so its tiles report row 1 and its single true flag
    // covers all four letters, while CAT gets no coin.
    TestLevel level(ListLevelJson("CATO", {"CAT", "COAT", "TACO"}, {false, true, false}));
    list.Setup(level.active);
    const auto coat = list.WordCells(level.Find("COAT"));
    ASSERT_EQ(coat.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(coat[i]->Row(), 1);
        EXPECT_EQ(coat[i]->Col(), i);
        EXPECT_TRUE(coat[i]->HasCoin());
        EXPECT_TRUE(coat[i]->coinObject->ActiveSelf());
        EXPECT_EQ(coat[i]->letterText->Text(), std::string(1, "COAT"[i]));
    }
    EXPECT_FALSE(list.WordCells(level.Find("CAT"))[0]->HasCoin());
    s.Layout();
    // Letters of a word stand left to right, each holder the size of the tile.
    EXPECT_LT(coat[0]->RectT()->WorldPosition().x, coat[1]->RectT()->WorldPosition().x);
    EXPECT_NEAR(LayoutRect::Of(*coat[0]->Object().Parent())->Width(), 90.0f, 1e-3f);
    // A word that is not on the board throws instead of giving an empty list, so callers must ask
    // only for words of the level that is set up.
    EXPECT_THROW(list.WordCells(Lexiweave::WordData()), std::out_of_range);
}

TEST_F(ListBoardTest, ABlockLargerThanTheBoardIsScaledDownUniformly) {
    TestLevel small(ListLevelJson("AB", {"AB", "BA"}));
    list.Setup(small.active);
    // The scale depends on the size of the laid-out block, so frames are run before it is read.
    // This small block stays at 1 and is not stretched to fill the board.
    s.Step();
    s.Step();
    EXPECT_FLOAT_EQ(list.BoardContainer()->localScale.x, 1.0f);

    std::vector<std::string> many;
    // Each word has ten letters: the same nine plus a last one from A to O that keeps the fifteen
    // words distinct.
    for (int i = 0; i < 15; ++i) many.push_back(std::string("ABCDEFGHI").substr(0, 9) + static_cast<char>('A' + i));
    TestLevel big(ListLevelJson("ABCDEFGHI", many));
    list.Setup(big.active);
    s.Step();
    s.Step();
    LayoutRect& container = *LayoutRect::Of(*list.BoardContainer());
    const float scale = list.BoardContainer()->localScale.x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_FLOAT_EQ(list.BoardContainer()->localScale.y, scale);
    // The board offers 1000 by 800, and the tighter ratio sets the scale for both axes. A block of
    // 1600 by 1000 would get min(0.625, 0.8) = 0.625 and be shown at 1000 by 625.
    EXPECT_NEAR(std::min(1000.0f / container.Width(), 800.0f / container.Height()), scale, 1e-4f);
}
