/*
 * Checks the popup shown when a level is completed: its progress bar, points count, coin prizes,
 * review request and closing. The fixture starts a menu world, builds the popup's parts in the
 * scene and puts it in the popup manager's first slot. Open then shows it through the manager with
 * the values from Values, and the answer it closes with is added to results. From there the tests
 * move time on with Step and read the labels and the bar, so the durations set in SetUp decide how
 * far each must step.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/PopupManager.h"
#include "menus/LevelCompletePopup.h"

using namespace menutest;

namespace {

// One category of ten levels, each a grid with the single word CAT. The bar values and the "1 /
// 10" expected below depend on there being ten.
std::vector<PackInfo> TenLevels() {
    std::vector<std::string> levels;
    for (int i = 0; i < 10; ++i) levels.push_back(GridLevel("l" + std::to_string(i), "CAT", 1, 3, {{"CAT", 0, 0}}));
    return {Pack("Iceland", {Category("Geysir", levels, 52)})};
}

struct PopupTest : ::testing::Test {
    MenuWorld m;
    LevelCompletePopup* popup = nullptr;
    int reviews = 0;
    std::vector<std::string> results;

    void SetUp() override {
        // The packs go in before the start; Values later takes its level from the controller's own
        // packInfos.
        m.w.packs = TenLevels();
        m.Start();
        engine::Scene& scene = m.w.eng->ActiveScene();
        SceneObject* root = Obj(scene, "LevelCompletePopup", nullptr);
        root->SetActive(false);
        popup = root->AddComponent<LevelCompletePopup>();
        // The tests' step lengths rely on this: with the quarter second that follows it, the
        // points begin to count about 0.45 s after opening.
        popup->animDuration = 0.2f;
        popup->levelText = Text(scene, "Level", root);
        popup->packNameText = Text(scene, "Pack", root);
        popup->categoryText = Text(scene, "Category", root);
        popup->meterText = Text(scene, "Meter", root);
        popup->extraWordsText = Text(scene, "ExtraText", root);
        popup->extraWordsObject = Obj(scene, "ExtraRow", root);
        popup->extraWordsCoinMarker = LayoutRect::Of(*Obj(scene, "ExtraCoin", root));
        popup->nextLevelButtonText = Text(scene, "Next", root);
        popup->gamePointsText = Text(scene, "Points", root);
        SceneObject* sliderObj = Obj(scene, "Slider", root);
        popup->categoryProgressSlider = sliderObj->AddComponent<engine::Slider>();
        popup->categoryProgressBar = Obj(scene, "Bar", root)->AddComponent<engine::Image>();
        popup->categoryCoinPrizeIcon = LayoutRect::Of(*Obj(scene, "PrizeCoin", root));
        SceneObject* burst = Obj(scene, "Burst", root);
        auto* burstAnim = burst->AddComponent<engine::Animator>();
        // The burst rests at alpha 0, out of sight, until its coin state is played.
        burstAnim->AddState("Idle", engine::AnimationClip("Idle").Key("", engine::AnimProperty::Alpha, 0, 0));
        burstAnim->SetDefaultState("Idle");
        burstAnim->AddState(
            "CoinsLevelCompleteAnim",
            engine::AnimationClip("CoinsLevelCompleteAnim").Key("", engine::AnimProperty::Alpha, 0, 1).Length(0.3f));
        popup->categoryCoinPrizeIconAnim = burst;
        popup->passportHolder = Obj(scene, "Passport", root);
        popup->passportGlobe = Obj(scene, "Globe", popup->passportHolder.Get())->AddComponent<engine::Image>();
        popup->fireworks = Obj(scene, "Fireworks", root);
        popup->backgroundImage = Obj(scene, "Picture", root)->AddComponent<engine::Image>();
        auto* animator = root->AddComponent<engine::Animator>();
        animator->AddState("Idle", engine::AnimationClip("Idle").Key("", engine::AnimProperty::Alpha, 0, 1));
        animator->SetDefaultState("Idle");
        // The event at 0.3 s is what finishes a click on "play next". Without it the popup would
        // fade out but never close or report its result.
        animator->AddState("LevelCompleteFade",
                           engine::AnimationClip("LevelCompleteFade")
                               .Key("", engine::AnimProperty::Alpha, 0, 1)
                               .Event(0.3f, "AfterPlayNextClicked", [](engine::Animator& a) {
                                   a.Object().GetComponent<LevelCompletePopup>()->AfterPlayNextClicked();
                               }));
        // Only counts the requests, so a test can tell one request from none or two.
        popup->requestReview = [this] { ++reviews; };
        // This must be the slot that the id "level_complete" in Open leads to.
        m.w.popups->popupInfos[0].popup = popup;
    }

    // The values the game controller hands over for the level at this index of Geysir.
    Tallowcraft::PopupValues Values(int index, bool replay, int prize, int extra, bool last = false) {
        // The level points into the controller's pack data, so it must not outlive the world. The
        // index has to be 0 to 9.
        auto level = std::make_shared<ActiveLevel>(
            &m.w.gc->packInfos[0], &m.w.gc->packInfos[0].categoryInfos[0],
            &m.w.gc->packInfos[0].categoryInfos[0].LevelDatas()[static_cast<std::size_t>(index)]);
        // Both the order and the exact type of each value matter, because std::any gives a value
        // back only as the type it was stored with. With a prize of 52 and 3 bonus words the coin
        // values run 52, 500, 552, 3, 552, 555. A replay earns 0 points instead of 9.
        return {std::any(level),       std::any(replay),
                std::any(40),          std::any(replay ? 0 : 9),
                std::any(prize),       std::any(500),
                std::any(500 + prize), std::any(extra),
                std::any(500 + prize), std::any(500 + prize + extra),
                std::any(last)};
    }
    void Open(const Tallowcraft::PopupValues& values) {
        m.w.popups->Show(
            "level_complete", values, [this](bool cancelled, const std::optional<Tallowcraft::PopupValues>& out) {
                // A close without values counts as cancelled. Otherwise the first value must be a
                // std::string, or the cast throws.
                results.push_back(cancelled || !out ? "cancelled" : std::any_cast<std::string>(out->at(0)));
            });
    }
    float Bar() const { return popup->categoryProgressSlider->Value(); }
};

}  // namespace

TEST_F(PopupTest, TheCategoryBarFillsByOneLevelOfTen) {
    struct Case {
        int c, d;
        float value;
    };
    // The bar is never quite empty: it starts at 0.095 and the levels share the remaining 0.905.
    // One of ten gives 0.095 + 0.0905 = 0.1855, and nine give 0.9095.
    for (const Case& k : {Case{0, 10, 0.095f}, Case{1, 10, 0.1855f}, Case{9, 10, 0.9095f}, Case{10, 10, 1.0f}}) {
        EXPECT_NEAR(LevelCompletePopup::BarValue(k.c, k.d), k.value, 1e-5f) << k.c << "/" << k.d;
    }
    Open(Values(0, false, 0, 0));
    // The bar opens at its place before this level, 0 of 10, though the meter already counts it.
    // The step below then fills it to 1 of 10.
    EXPECT_NEAR(Bar(), 0.095f, 1e-5f);
    EXPECT_EQ(popup->meterText->Text(), "1 / 10");
    EXPECT_EQ(popup->categoryText->Text(), "Geysir Progress:");
    EXPECT_EQ(popup->levelText->Text(), "Level 1 Completed");
    EXPECT_EQ(popup->nextLevelButtonText->Text(), "Play Level 2");
    m.w.Step(2.0);
    EXPECT_NEAR(Bar(), 0.1855f, 1e-5f);
}

TEST_F(PopupTest, ThePointsCountUpFromOneAboveTheStartToTheNewTotal) {
    EXPECT_EQ(LevelCompletePopup::CountUpValue(40, 9, 0.0f), 41);
    EXPECT_EQ(LevelCompletePopup::CountUpValue(40, 9, 1.0f), 49);
    Open(Values(3, false, 0, 0));
    EXPECT_EQ(popup->gamePointsText->Text(), "40");
    // The count starts after the show animation and a quarter of a second more.
    for (int i = 0; i < 25; ++i) m.w.Step(1.0 / 60);
    // 25 frames are about 0.42 s, just short of the 0.45 s at which the count starts.
    EXPECT_EQ(popup->gamePointsText->Text(), "40");
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        m.w.Step(1.0 / 60);
        // Notes a text only when it changes, so the list holds the values in order however many
        // frames each one stays.
        if (seen.empty() || seen.back() != popup->gamePointsText->Text()) seen.push_back(popup->gamePointsText->Text());
    }
    // Fatal because the second entry is read below.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "40");
    EXPECT_EQ(seen[1], "41");
    EXPECT_EQ(seen.back(), "49");
}

TEST_F(PopupTest, TheLastLevelOfTheCategoryPaysItsPrizeAndAsksForAReviewAt52Coins) {
    // Index 9 is the tenth level, so the bar goes from nine tenths to full.
    Open(Values(9, false, 52, 3));
    EXPECT_NEAR(Bar(), 0.9095f, 1e-5f);
    EXPECT_TRUE(popup->extraWordsObject->ActiveSelf());
    EXPECT_EQ(popup->extraWordsText->Text(), "+ 3 Bonus Words");
    m.w.Step(6.0);
    EXPECT_NEAR(Bar(), 1.0f, 1e-5f);
    EXPECT_EQ(reviews, 1);
    // An inactive marker means that its coins have left for the counter.
    EXPECT_FALSE(popup->categoryCoinPrizeIcon->Object().ActiveSelf());
    EXPECT_FALSE(popup->extraWordsCoinMarker->Object().ActiveSelf());
    // 500 coins to start with, plus the prize of 52 and 3 for the bonus words.
    EXPECT_EQ(m.w.coinCounter->CoinsText(), "555") << "prize and bonus coins land on the counter";
    EXPECT_FALSE(popup->IsCounting());

    popup->OnBackClicked();
    EXPECT_EQ(results, std::vector<std::string>{"back"});
    // The same popup is opened again, so it must undo what the first showing left behind: the
    // bonus row was on and its coin marker off. A prize of 51 is just under the review limit.
    Open(Values(9, false, 51, 0));
    m.w.Step(3.0);
    EXPECT_EQ(reviews, 1) << "51 coins ask for nothing";
    EXPECT_FALSE(popup->extraWordsObject->ActiveSelf()) << "no bonus words, no row";
    EXPECT_TRUE(popup->extraWordsCoinMarker->Object().ActiveSelf()) << "and no bonus coins flew";
}

TEST_F(PopupTest, AReplayShowsNoCategoryBlockAndTheLastLevelOffersTheMainMenu) {
    Open(Values(4, true, 0, 0, true));
    EXPECT_FALSE(popup->categoryText->Object().ActiveSelf());
    EXPECT_FALSE(popup->meterText->Object().ActiveSelf());
    EXPECT_FALSE(popup->categoryProgressSlider->Object().ActiveSelf());
    EXPECT_FALSE(popup->passportHolder->ActiveSelf());
    EXPECT_FALSE(popup->extraWordsObject->ActiveSelf());
    // Checked at once and not after a wait: with 0 points gained, no count is even started.
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_EQ(popup->nextLevelButtonText->Text(), "Main Menu");
    m.w.Step(2.0);
    EXPECT_EQ(popup->gamePointsText->Text(), "40") << "the unchanged total";
}

TEST_F(PopupTest, PlayNextClosesWhenTheFadeOutEndsAndStopsTheCount) {
    Open(Values(2, false, 0, 0));
    // Past the 0.2 s show animation but before the count begins, so the click comes while the
    // count is still waiting.
    m.w.Step(0.3);
    popup->OnPlayNextClicked();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->fireworks->ActiveSelf());
    // The first step ends before the fade's event at 0.3 s and the second passes it.
    m.w.Step(0.2);
    m.w.Step(0.2);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(popup->IsCounting());
    EXPECT_EQ(results, std::vector<std::string>{"play_next"});
    EXPECT_EQ(m.w.gc->CurrentActiveLevel(), nullptr) << "the test opened the popup, not the controller";
}
