/*
 * Checks that key, axis and scroll input injected between frames shows up in the frame that
 * follows, and that key names and SDL codes map to the right keys. The frame tests share one
 * order: inject through the InputSystem, call Step, then read, because a step is what turns
 * injected input into the state that queries return. Results are read from the system itself or
 * through the static engine::Input functions, which have to agree with it.
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputAdapter.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Key;
using testsupport::TestWorld;

engine::InputSystem& InputOf(TestWorld& tw) {
    return *tw->GetSystem<engine::InputSystem>();
}

// What the key E looked like in one frame: Down, Held, Up as "D", "H", "U" (or "-").
std::string Look(const engine::InputSystem& input) {
    // The three flags are independent: a tap inside one frame gives "D-U", down and up but no
    // longer held when the frame looks.
    std::string look;
    look += input.GetKeyDown(Key::E) ? 'D' : '-';
    look += input.GetKey(Key::E) ? 'H' : '-';
    look += input.GetKeyUp(Key::E) ? 'U' : '-';
    return look;
}

// injections[i] goes in before frame i and looks[i] is read after it, so both lists need the same
// length; the vector comparison also fails on a difference in size.
struct EdgeCase {
    const char* name;
    // Per frame: what is injected before it ("p" press, "r" release, "t" tap, "" nothing).
    std::vector<std::string> injections;
    std::vector<std::string> looks;
};

const EdgeCase kEdgeCases[] = {
    {"press hold release", {"p", "", "", "r", ""}, {"DH-", "-H-", "-H-", "--U", "---"}},
    {"tap within one frame", {"t", ""}, {"D-U", "---"}},
    {"press twice counts once", {"p", "p", "r"}, {"DH-", "-H-", "--U"}},
    {"release without press", {"r", ""}, {"---", "---"}},
    {"release and press again in one frame", {"p", "rp", ""}, {"DH-", "DHU", "-H-"}},
};

class KeyEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(KeyEdges, LastForExactlyTheFrameAfterTheyHappen) {
    const EdgeCase& c = GetParam();
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    std::vector<std::string> looks;
    for (const std::string& injection : c.injections) {
        // All letters of one string go in before a single Step, so "rp" on a held key shows both
        // edges at once and ends held: "DHU". An empty string still steps a frame.
        for (const char step : injection) {
            if (step == 'p') {
                input.PressKey(Key::E);
            } else if (step == 'r') {
                input.ReleaseKey(Key::E);
            } else {
                input.TapKey(Key::E);
            }
        }
        tw.Step();
        looks.push_back(Look(input));
    }
    EXPECT_EQ(looks, c.looks);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyEdges, ::testing::ValuesIn(kEdgeCases), testsupport::CaseName());

// Presses R from its Update, as a scripted player would; the other records what it saw each frame.
class Presser : public engine::Component {
public:
    int pressAtFrame = 2;

protected:
    void Update() override {
        // Equality rather than >= makes this a single tap; later frames add nothing.
        if (world().time().frameCount() == pressAtFrame) {
            engine::InputSystem::TryCurrent()->TapKey(Key::R);
        }
    }
};

class Watcher : public engine::Component {
public:
    std::vector<int> downFrames;

protected:
    void Update() override {
        if (engine::Input::GetKeyDown(Key::R)) {
            downFrames.push_back(world().time().frameCount());
        }
    }
};

TEST(InputKeys, InputGivenDuringAFrameReachesEveryComponentInTheNext) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Player");
    // One watcher updates before the presser, one after.
    auto* early = object.AddComponent<Watcher>();
    object.AddComponent<Presser>();
    auto* late = object.AddComponent<Watcher>();
    tw.Step(4);
    // The tap falls in frame 2 and both watchers see it in frame 3. If it took effect at once, the
    // late watcher would record 2 while the early one, already updated, could not.
    EXPECT_EQ(early->downFrames, std::vector<int>{3});
    EXPECT_EQ(late->downFrames, std::vector<int>{3});
}

TEST(InputAxes, KeyboardAxesRampAndSnapWhileRawAxesJump) {
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    input.PressKey(Key::D);
    tw.Step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0F);
    // One frame moves the axis by 3/60 = 0.05, so the 20 further frames below are enough to reach
    // 1, where it stops.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0F / 60.0F, 1e-5F);
    tw.Step(20);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0F);

    // Left arrow as well: both ways cancel out and the axis falls back.
    input.PressKey(Key::LeftArrow);
    tw.Step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0F);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 1.0F - 3.0F / 60.0F, 1e-5F);

    // Only left now: the axis snaps through 0 before it ramps the other way.
    input.ReleaseKey(Key::D);
    tw.Step();
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -1.0F);
    // Without the snap the axis would only have dropped from 0.95 to 0.90; it restarts from 0 and
    // takes one 0.05 step to the left.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0F / 60.0F, 1e-5F);

    input.PressKey(Key::W);
    tw.Step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Vertical"), 1.0F);
    // Release and press land in the same frame, so the raw axis goes from 1 to -1 with no frame at
    // 0 between them.
    input.ReleaseKey(Key::W);
    input.PressKey(Key::S);
    tw.Step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Vertical"), -1.0F);
}

TEST(InputAxes, TheScrollWheelMovesItsAxisForOneFrame) {
    TestWorld tw;
    engine::InputSystem& input = InputOf(tw);
    input.ScrollWheel(1.0F);
    input.ScrollWheel(2.0F);
    tw.Step();
    // Notches from several calls add up within a frame, 1 + 2 = 3, and the axis reads a tenth of
    // that sum.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3F);
    EXPECT_FLOAT_EQ(input.scrollNotches(), 3.0F);
    tw.Step();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0F);
}

TEST(InputAxes, AnUnknownAxisReadsZeroWithOneWarning) {
    engine::LogCapture log;
    TestWorld tw;
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Jump"), 0.0F);
    EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw("Jump"), 0.0F);
    // Both reads name the same unknown axis, yet the warning is counted once.
    EXPECT_EQ(log.Count("Input axis 'Jump' is not set up."), 1U);
}

TEST(InputKeys, WithoutAnInputSystemEverythingIsReleased) {
    // A bare World over an empty type registry has no InputSystem, so the static queries must fall
    // back to released keys and zero axes.
    engine::TypeRegistry types;
    engine::World world(types, engine::WorldSettings{});
    world.Step(1.0 / 60.0);
    EXPECT_FALSE(engine::Input::GetKeyDown(Key::E));
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.0F);
}

TEST(InputKeys, NamesAndDeviceCodesMapToKeys) {
    EXPECT_EQ(engine::KeyName(Key::E), "E");
    EXPECT_EQ(engine::KeyFromName("LeftArrow"), Key::LeftArrow);
    EXPECT_EQ(engine::KeyFromName("F12"), Key::F12);
    EXPECT_EQ(engine::KeyFromName("Hyper"), Key::None);
    // The round trip also demands unique names: if two keys shared one, the name could lead back
    // to only one of them.
    for (std::size_t i = 1; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << i;
    }
    // SDL key codes of printable keys are their characters.
    EXPECT_EQ(engine::KeyFromSdlKeycode('e'), Key::E);
    EXPECT_EQ(engine::KeyFromSdlKeycode('r'), Key::R);
    EXPECT_EQ(engine::KeyFromSdlKeycode('7'), Key::Alpha7);
    EXPECT_EQ(engine::KeyFromSdlKeycode(' '), Key::Space);
    EXPECT_EQ(engine::KeyFromSdlKeycode('~'), Key::None);
    // Android's back key (SDLK_AC_BACK, a scancode-based code) closes what Escape closes.
    constexpr std::int32_t kSdlEscape = 0x1B;
    constexpr std::int32_t kSdlAndroidBack = 0x4000010E;
    EXPECT_EQ(engine::KeyFromSdlKeycode(kSdlEscape), Key::Escape);
    EXPECT_EQ(engine::KeyFromSdlKeycode(kSdlAndroidBack), Key::Escape);
}

} // namespace
