/*
 * Drives the menus as a player would, from the pack list to the level list to the game and back,
 * and checks what each screen shows. The fixture's Start sets up the packs and the locking before
 * the world starts; the tests then call the click handlers of rows found in the lists, move time
 * on with Step and read labels, colours and the current screen. Fades and pulses advance only with
 * Step, so a check straight after a click sees their beginning. One test makes its own world, to
 * look at a row that is missing its parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/ScreenManager.h"

using namespace menutest;

namespace {

// Five playable levels in two packs, numbered straight through: Reykjavik has 1 to 3, the empty
// category takes no numbers and Big Ben has 4 and 5. The tests pass these numbers to StartLevel.
std::vector<PackInfo> Packs() {
    return {Pack("Iceland", {Category("Reykjavik", {GridLevel("r1", "CAT", 1, 3, {{"CAT", 0, 0}}),
                                                    GridLevel("r2", "DOG", 1, 3, {{"DOG", 0, 0}}),
                                                    GridLevel("r3", "TEAS", 1, 4, {{"TEAS", 0, 0}})}),
                             Category("Empty", {})}),
            Pack("London", {Category("Big Ben", {ListLevel("b1", "FOX", {"FOX"}), ListLevel("b2", "TEA", {"TEA"})})})};
}

struct MenusTest : ::testing::Test {
    MenuWorld m;
    void Start(bool locking = true) {
        m.w.packs = Packs();
        // Only Reykjavik gets weather, so Big Ben can show that none is carried over.
        m.w.packs[0].categoryInfos[0].particleEffect = "snow";
        m.w.packs[0].color = engine::Color{0.2f, 0.6f, 0.9f, 1};
        // Captured by value, because the function is kept in the world and outlives this
        // parameter.
        m.w.configure = [locking](GameController& gc) { gc.debugDisableLocking = !locking; };
        m.Start();
    }
    ScreenManager& Screens() { return *m.w.screens; }
    UIController& Ui() { return *m.ui; }
};

}  // namespace

TEST_F(MenusTest, ThePackListShowsEveryCategoryWithItsRangeAndMark) {
    Start();
    const auto rows = m.CategoryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->categoryNameText->Text(), "Reykjavik");
    EXPECT_EQ(rows[0]->numberOfLevelsText->Text(), "Levels 1 - 3");
    EXPECT_EQ(rows[1]->numberOfLevelsText->Text(), "THERE ARE NO LEVELS IN THIS CATEGORY!");
    // The range carries on from the previous pack, past the empty category.
    EXPECT_EQ(rows[2]->numberOfLevelsText->Text(), "Levels 4 - 5");
    // The first category is open, the last one locked; the empty one is never locked.
    EXPECT_TRUE(rows[0]->playIcon->ActiveSelf());
    EXPECT_FALSE(rows[0]->lockedIcon->ActiveSelf());
    EXPECT_TRUE(rows[2]->lockedIcon->ActiveSelf());
    // The lock is more than an icon: the row's button no longer takes clicks either.
    EXPECT_FALSE(rows[2]->Object().GetComponent<engine::Button>()->interactable);
    const auto packs = m.Rows<PackItemUI>(m.packList);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0]->displayNameText->Text(), "Iceland");
    EXPECT_FLOAT_EQ(packs[0]->coloredGraphics[0]->GetColor().b, 0.9f) << "tinted with the pack colour";
    EXPECT_EQ(Ui().playButtonText->Text(), "Play Level 1");
}

TEST_F(MenusTest, ChoosingACategoryFillsTheLevelListAndCrossFadesItsBackground) {
    Start();
    Screens().Show("pack");
    m.CategoryRows()[0]->OnButtonClicked();
    EXPECT_EQ(Screens().CurrentScreenId(), "level");
    EXPECT_EQ(Ui().SelectedCategory()->displayName, "Reykjavik");
    EXPECT_EQ(SoundManagerTav::PlayedIds().back(), "button-low");
    // The incoming picture goes on a second image above the base one, which is why a fade can show
    // both.
    engine::Image* top = Ui().BackgroundCopy();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetPicture()->name, "Iceland/Reykjavik");
    EXPECT_FLOAT_EQ(top->GetColor().a, 0.0f) << "the new picture fades in from nothing";
    // Longer than the 0.2 s fade, so it has ended.
    m.w.Step(0.3);
    EXPECT_FLOAT_EQ(top->GetColor().a, 1.0f);

    const auto levels = m.LevelRows();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->displayNameText->Text(), "Level 1");
    EXPECT_EQ(levels[0]->levelPreview->Text(), "CAT");
    EXPECT_FALSE(levels[0]->lockedIndicator->ActiveSelf());
    // The first level has not been completed, so the second is locked and does not give away its
    // letters.
    EXPECT_TRUE(levels[1]->lockedIndicator->ActiveSelf());
    EXPECT_FALSE(levels[1]->levelPreview->Object().ActiveSelf());

    // The category already shown: the picture stays without a new fade, the list is rebuilt.
    const auto* shownPicture = top->GetPicture();
    // Hides a row on purpose. Rows counts only active ones, so finding three again below proves
    // that the list was rebuilt.
    m.LevelRows()[0]->Object().SetActive(false);
    Ui().OnCategorySelected(&m.w.gc->packInfos[0], 0);
    EXPECT_EQ(top->GetPicture(), shownPicture);
    EXPECT_FLOAT_EQ(top->GetColor().a, 1.0f);
    EXPECT_EQ(m.LevelRows().size(), 3u);
    EXPECT_EQ(Screens().CurrentScreenId(), "level");

    // Back on the pack list the home picture fades in over the category's, which goes under it
    // and, once covered, is let go (a background is megabytes).
    Screens().Back();
    // A quarter of the way through the 0.2 s fade, when both pictures are still needed.
    m.w.Step(0.05);
    EXPECT_EQ(m.background->GetPicture(), shownPicture);
    EXPECT_TRUE(m.background->Enabled());
    m.w.Step(0.3);
    // The upper image ends up holding the home picture, and the base image, now fully covered, is
    // disabled and emptied.
    EXPECT_EQ(top->GetPicture(), m.mainPicture.get());
    EXPECT_FALSE(m.background->Enabled());
    EXPECT_EQ(m.background->GetPicture(), nullptr);
}

TEST_F(MenusTest, ThePreviewSettingsFollowTheLetterCountAndOnlyTheNextLevelBreathes) {
    Start();
    m.CategoryRows()[0]->OnButtonClicked();
    const auto levels = m.LevelRows();
    // Three letters have a setting of their own; four fall back to the preview's own values.
    EXPECT_FLOAT_EQ(levels[0]->levelPreview->Radius(), 50.0f);
    EXPECT_EQ(levels[0]->levelPreview->FontSize(), 52);
    // The setting changes only the height; the x of 5 in the next check comes from the template.
    EXPECT_FLOAT_EQ(LayoutRect::Of(levels[0]->levelPreview->Object())->AnchoredPosition().y, -10.0f);
    EXPECT_FLOAT_EQ(LayoutRect::Of(levels[0]->levelPreview->Object())->AnchoredPosition().x, 5.0f);
    // TEAS has four letters and no setting, so it keeps the template's radius of 70, size of 40
    // and height of -20.
    EXPECT_FLOAT_EQ(levels[2]->levelPreview->Radius(), 70.0f);
    EXPECT_EQ(levels[2]->levelPreview->FontSize(), 40);
    EXPECT_FLOAT_EQ(LayoutRect::Of(levels[2]->levelPreview->Object())->AnchoredPosition().y, -20.0f);

    auto breathing = [](LevelItemUI* row) {
        // The card has one pulse for each axis under this id; either one playing counts.
        for (auto* a : Tallowcraft::UIAnimation::GetAnimationsById(row->Object(), "current")) {
            if (a->IsPlaying()) return true;
        }
        return false;
    };
    m.w.Step(0.1);
    EXPECT_TRUE(breathing(levels[0]));
    EXPECT_FALSE(breathing(levels[1]));
    // Exactly 1, so no pulse has touched this row even for a frame.
    EXPECT_FLOAT_EQ(levels[1]->Object().localScale.x, 1.0f);
}

TEST_F(MenusTest, WithLockingOffNoLevelIsLockedAndNoneBreathes) {
    Start(false);
    m.CategoryRows()[0]->OnButtonClicked();
    m.w.Step(0.2);
    // With every level open no row stands out as the next one, so all of them must keep still at
    // their normal size.
    for (LevelItemUI* row : m.LevelRows()) {
        EXPECT_FALSE(row->lockedIndicator->ActiveSelf());
        for (auto* a : Tallowcraft::UIAnimation::GetAnimationsById(row->Object(), "current"))
            EXPECT_FALSE(a->IsPlaying());
        EXPECT_FLOAT_EQ(row->Object().localScale.x, 1.0f);
    }
}

TEST_F(MenusTest, TheLettersOfAPreviewGoRoundTheCircleCounterClockwiseFromTheTop) {
    struct Case {
        int i, n;
        float x, y;
    };
    const float r = 10.0f;
    // Letter i of n sits at the angle 360 * i / n from the top, turning left: x = -r sin, y = r
    // cos. For letter 1 of 6 that is 60 degrees, so with r = 10 it lies at -8.66, 5. A single
    // letter sits at the top, not in the middle.
    const Case cases[] = {{0, 1, 0, 10},  {0, 4, 0, 10}, {1, 4, -10, 0},
                          {2, 4, 0, -10}, {3, 4, 10, 0}, {1, 6, -8.660254f, 5}};
    for (const Case& c : cases) {
        const engine::Vec2 p = LevelPreviewText::LetterCentre(c.i, c.n, r);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.i << "/" << c.n;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.i << "/" << c.n;
    }

    // The label's own glyph quads land on those centres, upright.
    Start();
    m.CategoryRows()[0]->OnButtonClicked();
    LevelPreviewText* preview = m.LevelRows()[0]->levelPreview.Get();
    const engine::VertexHelper& mesh = preview->Mesh();
    const std::vector<engine::UIVertex> stream = mesh.ToTriangleStream();
    // Three letters of CAT, each a quad of two triangles, make 3 * 6 = 18 vertices. Fatal because
    // the loop below indexes into them.
    ASSERT_EQ(stream.size(), 18u);
    for (int i = 0; i < 3; ++i) {
        // Each letter starts at a multiple of six. Its first two vertices share a horizontal edge
        // and give the middle in x; the first and third lie on opposite edges and give the middle
        // in y.
        const engine::UIVertex* q = &stream[static_cast<std::size_t>(6 * i)];
        const engine::Vec2 centre{(q[0].position.x + q[1].position.x) * 0.5f,
                                  (q[0].position.y + q[2].position.y) * 0.5f};
        // The radius is the 50 set for three letters, not the template's 70.
        const engine::Vec2 want = LevelPreviewText::LetterCentre(i, 3, 50);
        EXPECT_NEAR(centre.x, want.x, 0.01f);
        EXPECT_NEAR(centre.y, want.y, 0.01f);
        // A letter turned to follow the circle would have its first edge at a slant.
        EXPECT_FLOAT_EQ(q[0].position.y, q[1].position.y) << "not rotated";
    }
}

TEST_F(MenusTest, PlayingALevelFromTheListShowsTheGameWithItsCaptionsAndWeather) {
    Start();
    Screens().Show("pack");
    m.CategoryRows()[0]->OnButtonClicked();
    m.w.Step(0.5);
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarCategoryText.Get()), 1.0f);
    m.LevelRows()[0]->OnButtonClicked();
    EXPECT_EQ(Screens().CurrentScreenId(), "game");
    // Fatal because the next line reads through the pointer.
    ASSERT_NE(m.w.gc->CurrentActiveLevel(), nullptr);
    EXPECT_EQ(m.w.gc->CurrentActiveLevel()->levelData->GameLevelNumber, 1);
    // Leaving the list fades the captions out and the game fades them in again: they end shown.
    m.w.Step(0.5);
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarPackText.Get()), 1.0f);
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarCategoryText.Get()), 1.0f);
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarLevelText.Get()), 1.0f);
    EXPECT_EQ(Ui().topBarLevelText->Text(), "Level 1");
    EXPECT_EQ(Ui().topBarCategoryText->Text(), "Reykjavik");
    auto* overlay = m.overlay->GetComponent<ParticleCategoryOverlay>();
    // The overlay found the effect by the name "snow" that the fixture gave the category.
    ASSERT_NE(overlay->LevelParticle(), nullptr) << "Reykjavik snows";

    // Back on the list the level caption goes, the list's own captions stay.
    Screens().Back();
    m.w.Step(0.5);
    // Half a second is enough for the fade, so the level caption is fully gone and not just on its
    // way.
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarLevelText.Get()), 0.0f);
    EXPECT_FLOAT_EQ(MenuWorld::Alpha(Ui().topBarCategoryText.Get()), 1.0f);
    EXPECT_EQ(overlay->LevelParticle(), nullptr) << "the weather leaves with the game screen";

    // A category without weather leaves none behind from the last one.
    m.LevelRows()[0]->OnButtonClicked();
    // Level 4 is the first of Big Ben, which names no effect. The game screen stays open, so the
    // snow has to be removed by the change of level and not by leaving the screen.
    m.w.gc->StartLevel(4);
    EXPECT_EQ(overlay->LevelParticle(), nullptr);
}

TEST_F(MenusTest, PlayingOnIntoTheNextPackNamesTheNewPackAndCategoryOnTheGameScreen) {
    Start(false);
    Ui().OnMainScreenPlayClicked();
    // Level 3 is the last of Iceland, so the next start below crosses into another pack.
    m.w.gc->StartLevel(3);
    m.w.Step(0.5);
    EXPECT_EQ(Ui().topBarPackText->Text(), "Iceland");
    EXPECT_EQ(Ui().topBarCategoryText->Text(), "Reykjavik");
    // "Play next" from the last level of Iceland: the game screen stays, the level changes.
    m.w.gc->StartLevel(4);
    m.w.Step(0.5);
    // The screen did not change, so the new captions cannot have come from a screen change.
    EXPECT_EQ(Screens().CurrentScreenId(), "game");
    EXPECT_EQ(Ui().topBarPackText->Text(), "London");
    EXPECT_EQ(Ui().topBarCategoryText->Text(), "Big Ben");
    EXPECT_EQ(Ui().topBarLevelText->Text(), "Level 4");
}

TEST_F(MenusTest, TheHomePlayButtonStartsTheNextLevelAndTheHintOverlayFollowsTheHint) {
    Start();
    Ui().OnMainScreenPlayClicked();
    EXPECT_EQ(Screens().CurrentScreenId(), "game");
    EXPECT_EQ(m.w.gc->CurrentActiveLevel()->levelData->GameLevelNumber, 1);
    m.w.gc->TogglePlayerSelectingHint();
    EXPECT_TRUE(Ui().hintSelectOverlay->ActiveSelf());
    // The active colour has a green of 0.8 and the resting one 1, so this channel alone tells the
    // two apart.
    EXPECT_FLOAT_EQ(Ui().hintSelectIcon->GetColor().g, 0.8f);
    m.w.gc->TogglePlayerSelectingHint();
    EXPECT_FALSE(Ui().hintSelectOverlay->ActiveSelf());
    EXPECT_FLOAT_EQ(Ui().hintSelectIcon->GetColor().g, 1.0f);
}

TEST(ClickableListItem, ARowWithoutAButtonOrAHandlerSaysSo) {
    MenuWorld m;
    m.Start();
    // Opened after the world has started, so the log holds only what the bare row causes, and
    // before the row is made, so its first frame is covered.
    engine::ScopedLogCapture log;
    SceneObject* bare = Obj(m.w.eng->ActiveScene(), "BareRow", nullptr);
    auto* row = bare->AddComponent<CategoryItemUI>();
    // The row looks for its Button in its first frame, which this step runs.
    m.w.Step(0.0);
    EXPECT_TRUE(log->ContainsSubstring("[ClickableListItem] There is no Button component on this"));
    // No list has given this row a handler, so the click must end in a message and not in a call
    // to nothing.
    row->OnButtonClicked();
    EXPECT_TRUE(log->Contains("[ClickableListItem] OnListItemClicked has not been set on object BareRow"));
}

TEST_F(MenusTest, AGiftOfCoinsShowsTheNewTotalAndBumpsTheCounter) {
    Start();
    SceneObject* counter = &m.w.coinCounter->Object();
    // The animator needs a state named "CoinsAnimations", added below, for the bump to show.
    counter->AddComponent<CoinsAnimator>();
    auto* bump = counter->AddComponent<engine::Animator>();
    bump->AddState("Idle", engine::AnimationClip("Idle").Key("", engine::AnimProperty::Scale, 0, 1));
    bump->SetDefaultState("Idle");
    bump->AddState("CoinsAnimations",
                   engine::AnimationClip("CoinsAnimations").Key("", engine::AnimProperty::Scale, 0, 1.2f).Length(0.3f));
    // Gives the components just added their first frame before the coins arrive.
    m.w.Step(0.0);
    m.w.gc->GiveGiftCoins(25);
    // The world starts with 500 coins, and 500 + 25 = 525. No step is taken after the gift, so the
    // total and the bump must both come at once.
    EXPECT_EQ(m.w.coinCounter->CoinsText(), "525");
    EXPECT_EQ(bump->CurrentStateName(), "CoinsAnimations");
}
