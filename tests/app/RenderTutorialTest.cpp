/*
 * Checks a screenshot of the tutorial against positions worked out in a headless world. Expect
 * steps a test world to the send step, counting frames, and records the rectangles of the iris,
 * the hand and the bubble. The test then runs the airport program for that same number of frames,
 * with the same frame step and window size, and samples the picture at those places. The
 * comparison holds only while both runs reach the same state at the same frame.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/app/RenderShot.h"
#include "tests/support/TestWorld.h"
#include "tutorial/system/TutorialManager.h"
#include "tutorial/system/TutorialStepChecker.h"
#include "tutorial/system/TutorialSystem.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

using leveltest::At;
using rendertest::Rgb;
using testsupport::TestWorld;
using VelmoraGame::TutorialSystem::TutorialManager;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
// The step that sends the first aircraft off: the iris follows it, the hand points at it.
constexpr std::string_view kSendStep = "TutorialSteps/SendFirst";
constexpr Rgb kWhite{255, 255, 255};

struct Expectation {
    int frames = 0;
    glm::vec2 iris{0.0F};
    float irisRadius = 0.0F;
    engine::Rect hand;
    engine::Rect bubble;
};

// The index of the step whose checker sits on that object; -1 when none does.
int StepIndex(const TutorialManager& manager, std::string_view checkerPath) {
    const auto& steps = manager.tutorialDatas.at(0).tutorials;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A step may have no checker, so the reference is tested before its object's path is read.
        const auto* checker = steps[i].stepChecker.Get();
        if (checker && checker->sceneObject().Path() == checkerPath) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<Expectation> Expect(TestWorld& tw) {
    Expectation e;
    const TutorialManager& manager = At<TutorialManager>(tw, "Tutorial/TutorialManager");
    const int sendStep = StepIndex(manager, kSendStep);
    // The limit of 3600 frames ends the wait if the tutorial gets stuck. A step that was not found
    // has index -1, which the check after the loop reports as a failure too.
    while (manager.activeTutorialIndex < sendStep && e.frames < 60 * 60) {
        tw.Step();
        ++e.frames;
    }
    if (sendStep < 0 || manager.activeTutorialIndex != sendStep) {
        ADD_FAILURE() << "the tutorial never reached the send step";
        return std::nullopt;
    }
    // The bubble has typed its message and the overlay has faded in.
    for (int i = 0; i < 90; ++i) {
        tw.Step();
        // These frames are counted as well, because the program has to be run up to the very frame
        // the rectangles are read at.
        ++e.frames;
    }
    auto& iris = At<engine::RectTransform>(tw, "TutorialCanvas/IrisOverlay/Hole");
    const engine::Rect irisRect = iris.WorldRect();
    e.iris = irisRect.center();
    // Half the shorter side keeps the radius inside the rectangle even when it is not square.
    e.irisRadius = 0.5F * std::min(irisRect.width, irisRect.height);
    e.hand = At<engine::RectTransform>(tw, "TutorialCanvas/Cursor/Hand").WorldRect();
    e.bubble = At<engine::RectTransform>(tw, "TutorialCanvas/Bubble/TextParent/ChatFrame").WorldRect();
    return e;
}

int Brightest(const Rgb& c) {
    return std::max({c.r, c.g, c.b});
}

// Points around the iris's centre at a fraction of its radius.
std::array<glm::vec2, 8> Ring(const Expectation& e, float fraction) {
    std::array<glm::vec2, 8> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Eight points 45 degrees apart, starting to the right of the centre; i = 2 lies straight
        // above it.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0F;
        points[i] = e.iris + fraction * e.irisRadius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return points;
}

// The first send step in a portrait window without a display: the darkened overlay has a round
// hole where the aircraft stands, the white hand points into it and the speech bubble shows its text.
TEST(RenderTutorial, TheIrisTheHandAndTheBubbleOfTheSendStep) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    TestWorld tw(options);
    // The same size goes to the program's --window argument, so the canvas is laid out to the same
    // pixels in both runs.
    engine::Screen::Set(tw.world(), {kWidth, kHeight, 96.0F, 60.0});
    ASSERT_TRUE(tw.LoadScene("Tutorial"));
    const std::optional<Expectation> expected = Expect(tw);
    ASSERT_TRUE(expected);
    // The samples at 0.6 and 1.6 of the radius need distance from the rim: at 20 pixels they lie 8
    // inside and 12 outside it.
    ASSERT_GT(expected->irisRadius, 20.0F);

    testsupport::TempDir dir;
    const auto shotFile = dir.path() / "tutorial.png";
    const airporttest::RunResult run = airporttest::RunAirport(
        "--scene Tutorial --frames " + std::to_string(expected->frames) + " --frame-step " +
            rendertest::FrameStepText() + " --window " + std::to_string(kWidth) + "x" +
            std::to_string(kHeight) + " --content " + testsupport::ContentDir().string() + " --save-dir " +
            dir.path().string() + " --screenshot " + shotFile.string(),
        true);
    // This comes before the exit code check, so a machine that cannot open a window skips the test
    // instead of failing it.
    if (run.output.find("No window (") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const rendertest::Shot shot(shotFile.string());
    ASSERT_TRUE(shot.loaded()) << run.output;
    // Set this variable to a file path to keep a copy of the frame for a look; a file already
    // there is overwritten.
    if (const char* keep = std::getenv("VELMORA_KEEP_SHOT")) {
        std::filesystem::copy_file(shotFile, keep, std::filesystem::copy_options::overwrite_existing);
    }

    int inside = 0;
    int unlikeTheHolesShape = 0;
    for (const glm::vec2& point : Ring(*expected, 0.6F)) {
        inside += Brightest(shot.At(point));
        unlikeTheHolesShape += rendertest::Distance(shot.At(point), kWhite) > 25 ? 1 : 0;
    }
    // The hole's own white circle only shapes it; the airport shows through.
    EXPECT_GE(unlikeTheHolesShape, 3) << "the iris shows the airport, not the hole's shape";
    int outside = 0;
    for (const glm::vec2& point : Ring(*expected, 1.6F)) {
        EXPECT_LE(Brightest(shot.At(point)), 100) << "darkened at " << point.x << ", " << point.y;
        outside += Brightest(shot.At(point));
    }
    // Both sums are averaged over the eight points: 960 inside and 400 outside give 120 against 50
    // + 40, which passes.
    EXPECT_GT(inside / 8, outside / 8 + 40) << "the iris shows the airport undimmed";
    EXPECT_GE(shot.CountNear(expected->hand, kWhite, 30), 150) << "the white hand";
    const float bubbleArea = expected->bubble.width * expected->bubble.height;
    // The white share has to lie between two bounds: a bubble of 10000 pixels needs at least 4000
    // white ones for its frame, and fewer than 9700, as the text covers some.
    EXPECT_GE(shot.CountNear(expected->bubble, kWhite, 12), static_cast<int>(bubbleArea * 0.4F))
        << "the bubble's frame";
    EXPECT_LT(shot.CountNear(expected->bubble, kWhite, 12), static_cast<int>(bubbleArea * 0.97F))
        << "its text";
}

} // namespace
