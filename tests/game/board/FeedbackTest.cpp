/*
 * Steps the board's feedback animations by hand and checks where they stand at chosen moments. A
 * swipe fills the bubble through SetSelectedLetters, and a verdict call then decides how it
 * leaves: shaking and fading, fading in place, or sending off a copy of its text. The extra-words
 * widget is both the target of such a copy and a display with a pulse and shake of its own.
 * Expected values follow from the elapsed share of each animation, so the step sizes and the
 * numbers must change together.
 */
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "engine/ui/GroupAlpha.h"

using namespace boardtest;
using engine::LayoutRect;
using engine::SceneObject;
using Lexiweave::SelectedLetters;

namespace {

class FeedbackTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are bound from s.surface while the fixture
    // is constructed, in declaration order.
    BoardScene s;
    SelectedLetters& bubble = *s.surface.selected;
    Lexiweave::ExtraWords& extra = *s.surface.extra;
    const engine::Color pack = engine::Color::FromHex(0xED553B);

    float ContainerX() { return LayoutRect::Of(*bubble.container)->AnchoredPosition().x; }
    float ContainerAlpha() { return bubble.container->GetComponent<engine::GroupAlpha>()->alpha; }
    // The text copies that verdicts send off (children of the bubble with a label).
    std::vector<engine::TextLabel*> Copies() {
        std::vector<engine::TextLabel*> out;
        for (SceneObject* child : bubble.Object().Children()) {
            // A destroyed child can still be listed among the children, so it is skipped before
            // its label is read.
            if (child->IsDestroyed()) continue;
            if (auto* label = child->GetComponent<engine::TextLabel>()) out.push_back(label);
        }
        return out;
    }
};

}  // namespace

TEST_F(FeedbackTest, TheBubbleShowsTheLettersOnThePackColour) {
    bubble.SetSelectedLetters("CA", pack);
    EXPECT_EQ(bubble.selectedLettersText->Text(), "CA");
    EXPECT_EQ(bubble.backgroundImage->GetColor(), pack);
    EXPECT_EQ(bubble.selectedLettersText->GetColor().a, 1.0f);
    EXPECT_EQ(ContainerAlpha(), 1.0f);
    EXPECT_TRUE(bubble.container->ActiveSelf());
}

TEST_F(FeedbackTest, AWrongWordTurnsThePlateRedShakesLeftRightThenFades) {
    bubble.SetSelectedLetters("XQ", pack);
    bubble.SetWrong();
    EXPECT_EQ(bubble.backgroundImage->GetColor(), bubble.wrongColor) << "red at once, not only a shake";
    // The verdict palette, when it is on, has its own colour for it.
    bubble.verdictColors = {true, {}, {}, engine::Color::FromHex(0x336699), {}};
    // Setting the letters again starts a fresh bubble, so the second verdict is checked from its
    // beginning.
    bubble.SetSelectedLetters("XQ", pack);
    bubble.SetWrong();
    EXPECT_EQ(bubble.backgroundImage->GetColor(), engine::Color::FromHex(0x336699));
    // Five legs of 0.05 s make a 0.25 s shake that ends back at 0. The alpha stays at 1 throughout
    // because the fade starts only after the last leg.
    const float xs[] = {-10, 10, -10, 10, 0};
    for (float x : xs) {
        s.Step(0.05);
        EXPECT_NEAR(ContainerX(), x, 1e-3f);
        EXPECT_EQ(ContainerAlpha(), 1.0f);
    }
    // The fade also takes 0.25 s and is linear, so 0.125 s brings it to one half.
    s.Step(0.125);
    EXPECT_NEAR(ContainerAlpha(), 0.5f, 1e-3f);
    s.Step(0.125);
    EXPECT_NEAR(ContainerAlpha(), 0.0f, 1e-3f);
}

TEST_F(FeedbackTest, ANewSwipeCancelsTheShakeAndShowsTheBubbleAtOnce) {
    bubble.SetSelectedLetters("XQ", pack);
    bubble.SetWrong();
    s.Step(0.05);
    s.Step(0.025);
    const float x = ContainerX();
    EXPECT_NEAR(x, 0.0f, 1e-3f) << "half way from -10 to +10";
    bubble.SetSelectedLetters("C", pack);
    EXPECT_EQ(ContainerAlpha(), 1.0f);
    // Half a second outlasts what was left of the shake (0.175 s) plus the fade (0.25 s), so a
    // fade still running would show here as alpha 0.
    s.Run(0.5, 0.05);
    EXPECT_NEAR(ContainerX(), x, 1e-3f) << "the cancelled shake leaves the bubble where it was";
    EXPECT_EQ(ContainerAlpha(), 1.0f);
}

TEST_F(FeedbackTest, AnAlreadyFoundWordFadesTheWholeBubble) {
    bubble.SetSelectedLetters("CAT", pack);
    bubble.SetAlreadyFound();
    // No shake comes first for this verdict: the fade is already half done after 0.125 s.
    s.Step(0.125);
    EXPECT_NEAR(ContainerAlpha(), 0.5f, 1e-3f);
    s.Step(0.125);
    EXPECT_NEAR(ContainerAlpha(), 0.0f, 1e-3f);
}

TEST_F(FeedbackTest, ABoardWordFloatsUpAndFadesWhileThePlateFades) {
    bubble.SetSelectedLetters("CAT", pack);
    s.Step();
    // Taken before the verdict, as the height from which the copy's rise is measured.
    const Vec2 textWorld = LayoutRect::Of(bubble.selectedLettersText->Object())->WorldPosition();
    bubble.SetCorrect();
    EXPECT_EQ(bubble.selectedLettersText->GetColor().a, 0.0f) << "the bubble's own text hides at once";
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    // The Ref turns false once the label is destroyed, which a raw pointer could not show, so it
    // can still be tested after the last step.
    engine::Ref<engine::TextLabel> copy(copies[0]);
    EXPECT_EQ(copy->Text(), "CAT");
    EXPECT_NEAR(LayoutRect::Of(copy->Object())->WorldPosition().y, textWorld.y, 1e-3f);
    s.Run(0.2, 0.05);
    // Eased out: 1 - (1 - 0.8)^3 of the way after 0.2 of 0.25 seconds.
    EXPECT_NEAR(LayoutRect::Of(copy->Object())->WorldPosition().y, textWorld.y + 99.2f, 1e-2f);
    // The copy's alpha uses the same easing as its rise: 1 - 0.992 = 0.008. The plate, without
    // easing, is at 1 - 0.2 / 0.25 = 0.2 at the same moment.
    EXPECT_NEAR(copy->GetColor().a, 0.008f, 1e-4f);
    EXPECT_NEAR(bubble.backgroundImage->GetColor().a, 0.2f, 1e-4f) << "the plate fades linearly";
    s.Step(0.05);
    EXPECT_NEAR(bubble.backgroundImage->GetColor().a, 0.0f, 1e-4f);
    EXPECT_FALSE(copy) << "a faded copy is disposed of";
    EXPECT_TRUE(Copies().empty());
}

TEST_F(FeedbackTest, AnExtraWordFliesIntoTheWidgetShrinkingToAFifth) {
    extra.SetNumExtraWordsFound(1);
    bubble.SetSelectedLetters("ACT", pack);
    s.Step();
    bubble.SetExtraWord(&extra.Object());
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::Ref<engine::TextLabel> copy(copies[0]);
    // Both ends of the flight are read before time moves on, because the copy's position changes
    // with the next step.
    const Vec2 start = LayoutRect::Of(copy->Object())->WorldPosition();
    const Vec2 widget = LayoutRect::Of(extra.Object())->WorldPosition();
    s.Run(0.2, 0.05);
    // Position eased out (0.992 of the way), scale eased in (0.512 of the way to 0.2).
    const Vec2 at = LayoutRect::Of(copy->Object())->WorldPosition();
    EXPECT_NEAR(at.x, start.x + (widget.x - start.x) * 0.992f, 0.05f);
    EXPECT_NEAR(at.y, start.y + (widget.y - start.y) * 0.992f, 0.05f);
    // At 0.8 of the time the ease-in gives 0.8^3 = 0.512, so the scale is 1 - 0.8 * 0.512 = 0.5904
    // on its way from 1 to 0.2.
    EXPECT_NEAR(copy->Object().localScale.x, 1.0f - 0.8f * 0.512f, 1e-4f);
    EXPECT_NEAR(copy->Object().localScale.y, 1.0f - 0.8f * 0.512f, 1e-4f);
    s.Step(0.05);
    EXPECT_FALSE(copy);
}

TEST_F(FeedbackTest, AnExtraWordReachesTheWidgetWhateverTheBubblesPivot) {
    // The copy is anchored at the bubble's centre; a bubble pivoted at its bottom edge must not
    // send it half a bubble off the widget.
    LayoutRect::Of(bubble.Object())->SetPivot({0.5f, 0.0f});
    s.Layout();
    bubble.SetSelectedLetters("ACT", pack);
    s.Step();
    bubble.SetExtraWord(&extra.Object());
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::Ref<engine::TextLabel> copy(copies[0]);
    const Vec2 widget = LayoutRect::Of(extra.Object())->WorldPosition();
    // Stops one 60 Hz frame short of the 0.25 s flight, since the copy is destroyed on arrival. By
    // then about 0.9997 of the way is covered, which the half-unit tolerance allows for.
    s.Run(0.25 - 1.0 / 60.0);
    ASSERT_TRUE(copy);
    const Vec2 at = LayoutRect::Of(copy->Object())->WorldPosition();
    EXPECT_NEAR(at.x, widget.x, 0.5f);
    EXPECT_NEAR(at.y, widget.y, 0.5f);
}

TEST_F(FeedbackTest, TheWidgetCountsPulsesAndShakesAroundItsRest) {
    auto* pulse = extra.extraWordsContainer->GetComponent<engine::Animator>();
    extra.SetNumExtraWordsFound(0);
    EXPECT_EQ(extra.extraWordsText->Text(), "0");
    EXPECT_FALSE(pulse->IsInState("ExtraWordsAnim")) << "a level starting with no extra words does not pulse";
    extra.SetNumExtraWordsFound(3);
    EXPECT_EQ(extra.extraWordsText->Text(), "3");
    EXPECT_TRUE(pulse->IsInState("ExtraWordsAnim"));

    // Offsets are measured from wherever the layout placed the widget, so the shake must add to
    // that position and return to it. It goes right first, the mirror image of the bubble's shake.
    const float rest = extra.RectT()->AnchoredPosition().x;
    extra.Shake();
    EXPECT_TRUE(extra.alreadyFound->GetComponent<engine::Animator>()->IsInState("AlreadyFoundAnim"));
    const float offsets[] = {10, -10, 10, -10, 0};
    for (float o : offsets) {
        s.Step(0.05);
        EXPECT_NEAR(extra.RectT()->AnchoredPosition().x, rest + o, 1e-3f);
    }
}
