/*
 * Checks the timing and placement of the tutorial's pointing hand and of its text bubble by
 * sampling running animations at chosen moments. The hand tests use a small world with one image
 * and the hand, while the bubble tests take the full tutorial rig. Sample times lie between the
 * animation's changes, not on them, so that a frame more or less does not alter the result. In the
 * rig the manager also runs, and its first frame can close the bubble, so tests that need it open
 * step once and then switch it on.
 */
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "tests/tutorial/TutorialRig.h"
#include "tutorial/presentation/TutorialHand.h"
#include "tutorial/presentation/TutorialText.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorialtest;

// Members are initialised in the order they are declared, so the world exists before the object,
// and the object before its components.
struct HandRig {
    testsupport::TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Hand");
    engine::Image& image = *object.AddComponent<engine::Image>();
    TutorialHand& hand = *object.AddComponent<TutorialHand>();

    HandRig() {
        // The first sprite is the raised finger and the second the pressed one, as the expected
        // values in the tests below show.
        hand.fingerSprites = {"icon-f0a6", "icon-f25a"};
        image.sprite = "icon-f0a6";
        // Lets the new components have their first frame before a test starts an animation.
        tw.Step();
    }
    glm::vec3 Position() const { return object.transform().position(); }
};

TEST(TutorialHand, ASecondClickAnimationReplacesTheFirstLoopAtTheNewPlace) {
    HandRig rig;
    rig.hand.ClickAnimation({10.0F, 20.0F, 0.0F});
    // The handle is copied because the second ClickAnimation() overwrites seq, and the test must
    // still be able to ask about the first loop.
    const engine::SequenceHandle first = rig.hand.seq;
    rig.hand.ClickAnimation({30.0F, 40.0F, 0.0F});
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(rig.hand.seq.IsActive());
    // A count of one shows that the first loop was ended and not left running beside the second,
    // where both would change the same sprite.
    EXPECT_EQ(engine::Tween::ActiveCount(), 1);
    testsupport::ExpectNear(rig.object.transform().localPosition(), {30.0F, 40.0F, 0.0F});
    // The finger taps every 0.4 s: pressed from 0.2 s, raised from 0.4 s, again and again.
    for (const auto& [seconds, sprite] : std::vector<std::pair<double, std::string>>{{0.1, "icon-f0a6"},
                                                                                     {0.3, "icon-f25a"},
                                                                                     {0.5, "icon-f0a6"},
                                                                                     {0.7, "icon-f25a"},
                                                                                     {2.1, "icon-f0a6"}}) {
        // The extra 1/60 s stands for the frame already stepped in HandRig's constructor, so
        // seconds counts from the click. The last sample shows the loop still in phase: 2.1 s is
        // five periods of 0.4 s plus 0.1 s, which is in the raised part.
        while (rig.tw->time().time() < seconds + 1.0 / 60.0) {
            rig.tw.Step();
        }
        EXPECT_EQ(rig.image.sprite, sprite) << "at " << seconds << " s";
    }
}

TEST(TutorialHand, TheDragLoopPressesMovesRaisesRestsAndStartsAgainFromItsStart) {
    HandRig rig;
    const glm::vec3 from{100.0F, 100.0F, 0.0F};
    const glm::vec3 to{300.0F, 500.0F, 0.0F};
    const double start = rig.tw->time().time();
    rig.hand.DragAnimation(from, to);
    // Steps until the given time after the start of the drag. Times are absolute, so rounding to
    // whole frames does not add up over the calls, but they must be given in rising order.
    const auto at = [&](double seconds) {
        while (rig.tw->time().time() < start + seconds) {
            rig.tw.Step();
        }
    };
    at(0.15);
    testsupport::ExpectNear(rig.Position(), from);
    EXPECT_EQ(rig.image.sprite, "icon-f0a6");
    at(0.25);
    EXPECT_EQ(rig.image.sprite, "icon-f25a");
    at(0.72);
    testsupport::ExpectNear(rig.Position(), to, 0.5F);
    at(0.92);
    EXPECT_EQ(rig.image.sprite, "icon-f0a6");
    testsupport::ExpectNear(rig.Position(), to, 0.5F);
    at(1.17);
    // By now the second round has begun. The tolerance of 20 is small against the path of about
    // 447 units, and the next check confirms that the hand is nearer the start than the end.
    testsupport::ExpectNear(rig.Position(), from, 20.0F);
    EXPECT_LT(glm::distance(rig.Position(), from), glm::distance(rig.Position(), to));
}

TEST(TutorialText, TheBubbleTravelsTheMarkersDistanceByTheFraction) {
    TutorialRig rig;
    auto& text = *rig.presentation.tutorialText;
    // Going from 1 back to 0.5 shows that the height is worked out anew from the fraction and not
    // added to the last one: 0.5 * 800 = 400.
    for (const auto& [fraction, y] :
         std::vector<std::pair<float, float>>{{0.0F, 0.0F}, {1.0F, 800.0F}, {0.5F, 400.0F}}) {
        text.SetTextPositon(fraction);
        rig.tw.StepSeconds(0.25);
        EXPECT_NEAR(rig.textParent.transform().position().y, y, 0.5F) << "fraction " << fraction;
    }
}

TEST(TutorialText, ShowNextTextStopsAtTheLastTextAndAnIndexPastTheEndHidesTheBubble) {
    TutorialRig rig;
    // The manager's first frame finds no main tutorial and closes the bubble.
    rig.tw.Step();
    rig.bubble.SetActive(true);
    auto& text = *rig.presentation.tutorialText;
    text.tutorialTexts = {"One", "Two"};
    // Four calls against two texts go past the end on purpose. The index stops at 2, the number of
    // texts, and "Two" stays on show.
    for (int i = 0; i < 4; ++i) {
        text.ShowNextText();
    }
    rig.tw.StepSeconds(1.0);
    EXPECT_EQ(text.mainText->text, "Two");
    EXPECT_EQ(text.currentTextIndex, 2);
    text.ShowTextByIndex(0);
    rig.tw.StepSeconds(1.0);
    EXPECT_EQ(text.mainText->text, "One");
    EXPECT_TRUE(rig.bubble.activeSelf());
    // The valid indexes are 0 and 1, so 2 is the first one past the end.
    text.ShowTextByIndex(2);
    EXPECT_FALSE(rig.bubble.activeSelf());
}

TEST(TutorialText, OpeningGrowsTheCircleBeyondOneThenTheFrameAndClosingShrinksThemInTurn) {
    TutorialRig rig;
    // The manager's first frame finds no main tutorial and closes the bubble.
    rig.tw.Step();
    rig.bubble.SetActive(true);
    auto& text = *rig.presentation.tutorialText;
    engine::SceneObject& circle = rig.Child(rig.bubble, "Circle");
    engine::SceneObject& frame = rig.Child(rig.bubble, "Frame");
    circle.transform().SetLocalScale(glm::vec3(0.0F));
    frame.transform().SetLocalScale(glm::vec3(0.0F));
    text.circleBubble = &circle;
    text.chatFrameBubble = &frame;
    text.EnableBubble(true);
    rig.tw.StepSeconds(0.45);
    // The frame waits for the circle, so 0.45 s after opening it has not begun to grow.
    EXPECT_NEAR(frame.transform().localScale().x, 0.0F, 1e-4F);
    rig.tw.StepSeconds(0.1);
    EXPECT_NEAR(circle.transform().localScale().x, 1.07F, 1e-3F);
    rig.tw.StepSeconds(0.5);
    EXPECT_NEAR(frame.transform().localScale().x, 1.0F, 1e-3F);
    text.EnableBubble(false);
    rig.tw.StepSeconds(0.3);
    // Closing runs in the opposite order: the circle keeps its full 1.07 while the frame goes
    // first. After 0.75 s in all both are at zero.
    EXPECT_NEAR(circle.transform().localScale().x, 1.07F, 1e-3F);
    rig.tw.StepSeconds(0.45);
    EXPECT_NEAR(frame.transform().localScale().x, 0.0F, 1e-3F);
    EXPECT_NEAR(circle.transform().localScale().x, 0.0F, 1e-3F);
}

} // namespace
