/*
 * Tests the gradual reveal of text at a set number of characters per second. Build puts a label
 * and a typewriter on one object and counts how often the finished event fires. Tests call
 * ShowText, step the world by whole frames and compare the revealed count, which the typewriter
 * also writes to the label as its visible limit. The expected counts assume 60 frames per second.
 */
#include "engine/ui/Typewriter.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// The finished event increments the counter through a reference, so this struct must stay in place
// while its typewriter can still fire.
struct Typing {
    engine::Text* label = nullptr;
    engine::Typewriter* typewriter = nullptr;
    int finished = 0;
};

void Build(engine::World& world, Typing& typing, float charactersPerSecond) {
    engine::SceneObject& object = world.CreateObject("Bubble");
    typing.label = object.AddComponent<engine::Text>();
    typing.typewriter = object.AddComponent<engine::Typewriter>();
    typing.typewriter->charactersPerSecond = charactersPerSecond;
    typing.typewriter->onTextShowed.AddListener(
        engine::Listener<>::Function([&typing] { ++typing.finished; }));
}

// Eight characters: five letters, a space, the money icon and '!'; the colour tags are not counted.
constexpr const char* kMessage = "<color=red>Hello</color> <sprite index=0>!";

// At three frames per character the count is the frame number divided by three, rounded down:
// frame 5 gives 1, frame 15 gives 5 and frame 23 gives 7.
TEST(Typewriter, RevealsCharactersOverFixedFrames) {
    TestWorld tw;
    Typing typing;
    Build(tw.world(), typing, 20.0F); // one character every third frame at 60 frames per second
    typing.typewriter->ShowText(kMessage);
    EXPECT_EQ(typing.label->text, kMessage);

    // Frames are counted from ShowText and not from the previous entry, so the list must be in
    // ascending order.
    struct Step {
        int frame;
        int revealed;
    };
    int frame = 0;
    for (const Step step :
         {Step{1, 0}, Step{2, 0}, Step{3, 1}, Step{5, 1}, Step{6, 2}, Step{15, 5}, Step{23, 7}}) {
        // Only the difference is stepped: going from frame 3 to frame 5 runs two frames.
        tw.Step(step.frame - frame);
        frame = step.frame;
        EXPECT_EQ(typing.typewriter->revealedCharacters(), step.revealed) << "frame " << frame;
        EXPECT_EQ(typing.label->maxVisibleCharacters, step.revealed) << "frame " << frame;
        EXPECT_FALSE(typing.typewriter->HasShownAllCharacters()) << "frame " << frame;
    }
    EXPECT_EQ(typing.finished, 0);
    // Frame 24 completes the eighth and last character.
    tw.Step();
    EXPECT_TRUE(typing.typewriter->HasShownAllCharacters());
    EXPECT_EQ(typing.label->visibleCharacterCount(), 8);
    // Half a second more shows that the event does not fire again once the text is complete.
    tw.Step(30);
    EXPECT_EQ(typing.finished, 1);
}

TEST(Typewriter, SkipShowsEverythingAndFinishesOnce) {
    TestWorld tw;
    Typing typing;
    Build(tw.world(), typing, 5.0F);
    typing.typewriter->ShowText(kMessage);
    // At 5 characters per second each one takes 12 frames, so 20 frames reveal one and leave the
    // second unfinished.
    tw.Step(20);
    EXPECT_EQ(typing.typewriter->revealedCharacters(), 1);
    typing.typewriter->SkipTypewriter();
    // A second skip and the frames after it must not fire the event again. The label's limit ends
    // at -1 and not at a character count.
    typing.typewriter->SkipTypewriter();
    tw.Step(5);
    EXPECT_EQ(typing.finished, 1);
    EXPECT_EQ(typing.label->maxVisibleCharacters, -1);
}

TEST(Typewriter, ANewTextStartsOverAndAnEmptyTextFinishesAtOnce) {
    TestWorld tw;
    Typing typing;
    Build(tw.world(), typing, 60.0F);
    typing.typewriter->ShowText("abcdef");
    tw.Step(3);
    EXPECT_EQ(typing.typewriter->revealedCharacters(), 3);
    // Replacing a half-shown text resets the count at once, without waiting for a frame. The
    // abandoned text never reports that it finished, which is why the counter below is 1 and not
    // 2.
    typing.typewriter->ShowText("xyz");
    EXPECT_EQ(typing.typewriter->revealedCharacters(), 0);
    tw.Step(1);
    EXPECT_EQ(typing.typewriter->revealedCharacters(), 1);
    // With nothing to reveal, the event fires inside ShowText itself; no frame is stepped before
    // the check.
    typing.typewriter->ShowText("");
    EXPECT_EQ(typing.finished, 1);
    EXPECT_TRUE(typing.typewriter->HasShownAllCharacters());
}

// Two typewriters share one world and differ only in useUnscaledTime. With the time scale at 0,
// four frames reveal four characters on the unscaled one and none on the other.
TEST(Typewriter, GameTimeStopsWithTheClockRealTimeDoesNot) {
    TestWorld tw;
    Typing game;
    Typing real;
    Build(tw.world(), game, 60.0F);
    Build(tw.world(), real, 60.0F);
    real.typewriter->useUnscaledTime = true;
    game.typewriter->ShowText("abcdef");
    real.typewriter->ShowText("abcdef");
    tw->time().SetTimeScale(0.0F);
    tw.Step(4);
    EXPECT_EQ(game.typewriter->revealedCharacters(), 0);
    EXPECT_EQ(real.typewriter->revealedCharacters(), 4);
}

} // namespace
