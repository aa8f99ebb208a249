/*
 * Drives the settings menu as a player would, by tapping screen points, and checks both what the
 * switches show and what the settings do to audio, haptics and frame rate. The helpers build on
 * one another: OpenLevel comes first, OpenMenu taps the gear and waits for the knobs to settle,
 * and ExpectSwitchShows then reads a switch at rest. The scenarios cover opening and closing, each
 * switch on its own, and a restart on shared saves. The last test draws the menu with OpenGL and
 * reads pixels back.
 */
#include "economy/panel/PanelUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/audio/SettingsButton.h"
#include "framework/audio/SettingsManager.h"
#include "framework/data/SaveData.h"
#include "tests/app/FramePixels.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using pixeltest::ChannelDistance;
using pixeltest::Hex;
using pixeltest::RgbAt;
using testsupport::TestWorld;

// Scene paths shared by the helpers and tests. A renamed object in the level has to be renamed
// here as well.
constexpr std::string_view kMenu = "SettingsMenu/Menu";
constexpr std::string_view kGear = "Hud/GearButton";
constexpr std::string_view kClose = "SettingsMenu/Menu/Window/Close";

// Turns a row's name into the path of its switch: "Music" gives
// SettingsMenu/Menu/Window/Rows/Music/Switch.
std::string SwitchPath(std::string_view row) {
    return "SettingsMenu/Menu/Window/Rows/" + std::string(row) + "/Switch";
}

// Asks for activity in the hierarchy, so a menu below an inactive parent counts as closed even if
// it is switched on itself.
bool MenuOpen(TestWorld& tw) {
    return Object(tw, kMenu).activeInHierarchy();
}

// A finger tap at the centre of a UI element, through the input the player uses.
void TapElement(TestWorld& tw, std::string_view path) {
    // The point is worked out at each tap from the element's current rectangle, so the tests hold
    // no screen coordinates that a layout change would break.
    const glm::vec2 point = At<engine::RectTransform>(tw, path).WorldRect().center();
    tw->GetSystem<engine::InputSystem>()->Tap(point);
    // Gives the input a few frames to travel from press to release and to the element's handler
    // before the caller looks at the result.
    tw.Step(3);
}

void OpenLevel(TestWorld& tw) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the failure is
    // recorded while the caller runs on.
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step(2);
}

void OpenMenu(TestWorld& tw) {
    TapElement(tw, kGear);
    ASSERT_TRUE(MenuOpen(tw)) << "the gear opened the settings menu";
    // The switches slide to their stored state when the menu first shows.
    tw.StepSeconds(0.3);
}

bool HapticsOn(TestWorld& tw) {
    return tw->GetSystem<engine::HapticsSystem>()->enabled();
}

// What a player sees of a switch: where its knob sits and the track's colour.
void ExpectSwitchShows(TestWorld& tw, std::string_view row, bool on) {
    // Names the row in any failure below, since the same checks run for several switches.
    SCOPED_TRACE(std::string(row));
    const auto& button = At<SettingsButton>(tw, SwitchPath(row));
    EXPECT_EQ(button.buttonState, on);
    // The knob's target depends on the state, and the exact comparison holds only after the slide
    // has ended. Callers therefore step 0.3 seconds after a tap before they call this.
    EXPECT_FLOAT_EQ(button.toggle->transform().localPosition().x,
                    on ? button.maxCirclePos : button.minCirclePos);
    EXPECT_EQ(button.toggleBg->color, on ? button.activeColor : button.deActiveColor);
}

TEST(ScenarioSettingsMenu, TheGearOpensTheMenuOverTheLevelAndCloseHidesIt) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    EXPECT_FALSE(MenuOpen(tw)) << "hidden until asked for";
    OpenMenu(tw);
    for (const char* row : {"Music", "Sound", "Vibration", "BatterySaver", "Notifications"}) {
        ExpectSwitchShows(tw, row, true);
    }

    // The dimmed background keeps taps away from the airport behind it.
    const auto& building = At<engine::BoxCollider>(tw, "Apron/Building");
    // The collider's centre is in its own space. It goes to world space here and to the screen
    // next, so the tap lands on the building wherever the camera looks.
    const glm::vec3 centre = building.transform().TransformPoint(building.center);
    const glm::vec3 screen = engine::Camera::main(tw.world())->WorldToScreenPoint(centre);
    // One lambda for both taps: the point and the wait are the same with the menu open and closed,
    // so only the menu can explain the different outcome.
    const auto tapBuilding = [&] {
        tw->GetSystem<engine::InputSystem>()->Tap({screen.x, screen.y});
        tw.Step(3);
    };
    tapBuilding();
    EXPECT_FALSE(At<PanelUI>(tw, "ApronPanel").isActive);
    EXPECT_TRUE(MenuOpen(tw));

    TapElement(tw, kClose);
    EXPECT_FALSE(MenuOpen(tw));
    tapBuilding();
    EXPECT_TRUE(At<PanelUI>(tw, "ApronPanel").isActive) << "the same tap reaches the building now";
    // Opening once more shows that closing leaves the gear usable.
    OpenMenu(tw);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

TEST(ScenarioSettingsMenu, EachSwitchTurnsItsSettingOffAndOnAgainAndStoresIt) {
    // One row of the table: the switch in the menu, the key its state is stored under, and a check
    // of the effect. Row and key differ in spelling, as with Vibration and haptic.
    struct Case {
        std::string row;
        std::string key;
        // Checks the setting's effect in the level while it is on or off.
        std::function<void(TestWorld&, bool)> expectApplied;
    };
    const auto source = [](TestWorld& tw, std::string_view path) -> engine::AudioSource& {
        return At<engine::AudioSource>(tw, path);
    };
    // The music and sound rows also check the other channel, so a switch that muted everything
    // would fail. The notification row has no effect in the level to look at and is checked
    // through the log instead.
    const std::vector<Case> cases = {
        {"Music", "music",
         [&](TestWorld& tw, bool on) {
             EXPECT_EQ(source(tw, "Audio/Music").mute, !on);
             EXPECT_EQ(source(tw, "Audio/Ambient").mute, !on);
             EXPECT_FALSE(source(tw, "Audio/Effects").mute);
             EXPECT_TRUE(source(tw, "Audio/Music").isPlaying()) << "muted music keeps running";
         }},
        {"Sound", "sound",
         [&](TestWorld& tw, bool on) {
             EXPECT_EQ(source(tw, "Audio/Effects").mute, !on);
             EXPECT_FALSE(source(tw, "Audio/Music").mute);
         }},
        {"Vibration", "haptic", [](TestWorld& tw, bool on) { EXPECT_EQ(HapticsOn(tw), on); }},
        {"BatterySaver", "batterysave",
         [](TestWorld& tw, bool on) {
             // The target is a whole number while the refresh rate need not be, so it is rounded:
             // 59.94 gives 60.
             const double refresh = engine::Screen::Metrics(tw.world()).refreshRate;
             EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()),
                       on ? 30 : static_cast<int>(std::nearbyint(refresh)));
         }},
        {"Notifications", "notification", [](TestWorld&, bool) {}},
    };
    // Each case gets its own world, so a switch left in some state by one case cannot colour the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::LogCapture log;
        TestWorld tw = LevelWorld();
        OpenLevel(tw);
        OpenMenu(tw);
        // Checked before the first tap too, otherwise the later change to off could not be told
        // from a setting that was off all along.
        c.expectApplied(tw, true);
        TapElement(tw, SwitchPath(c.row));
        tw.StepSeconds(0.3);
        ExpectSwitchShows(tw, c.row, false);
        EXPECT_EQ(SaveData::GetSettingState(c.key), 0);
        EXPECT_FALSE(tw->preferences().IsDirty()) << "saved at once";
        c.expectApplied(tw, false);
        TapElement(tw, SwitchPath(c.row));
        tw.StepSeconds(0.3);
        ExpectSwitchShows(tw, c.row, true);
        EXPECT_EQ(SaveData::GetSettingState(c.key), 1);
        c.expectApplied(tw, true);
        EXPECT_TRUE(MenuOpen(tw)) << "a switch leaves the menu open";
        // The whole off and on cycle logs the OFF message once, so turning the setting on again
        // must not repeat it.
        if (c.key == "notification") {
            EXPECT_EQ(log.Count("Notifications turned OFF"), 1U);
        }
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
    }
}

// Music, haptics and the battery saver switched off, the game closed and started again: the level
// starts silent, without vibration and at the screen's own rate before the menu is ever opened, and the
// menu shows the stored switches.
TEST(ScenarioSettingsMenu, TheStoredSwitchesHoldWhenTheLevelOpensAgain) {
    // Outlives both worlds: the first stores its switches here and is gone before the second
    // opens.
    const testsupport::TempDir saves;
    {
        TestWorld tw = LevelWorld(saves.path());
        OpenLevel(tw);
        EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()), SettingsManager::kBatterySaverFrameRate)
            << "a fresh install saves battery";
        OpenMenu(tw);
        TapElement(tw, SwitchPath("Music"));
        TapElement(tw, SwitchPath("Vibration"));
        TapElement(tw, SwitchPath("BatterySaver"));
        // The game is left by closing the menu and ending the world with no explicit save, so the
        // switches must have been stored by their own taps.
        TapElement(tw, kClose);
        ASSERT_FALSE(MenuOpen(tw));
    }
    TestWorld tw = LevelWorld(saves.path());
    OpenLevel(tw);
    // These checks come before OpenMenu on purpose. They show that the settings are applied when
    // the level starts and not when the menu is first shown.
    EXPECT_TRUE(At<engine::AudioSource>(tw, "Audio/Music").mute);
    EXPECT_TRUE(At<engine::AudioSource>(tw, "Audio/Ambient").mute);
    EXPECT_FALSE(At<engine::AudioSource>(tw, "Audio/Effects").mute);
    EXPECT_FALSE(HapticsOn(tw));
    EXPECT_EQ(engine::Screen::TargetFrameRate(tw.world()),
              static_cast<int>(std::nearbyint(engine::Screen::Metrics(tw.world()).refreshRate)));
    OpenMenu(tw);
    ExpectSwitchShows(tw, "Music", false);
    ExpectSwitchShows(tw, "Vibration", false);
    // Sound was not touched in the first run, so it shows that only the tapped switches were
    // stored as off.
    ExpectSwitchShows(tw, "Sound", true);
    TapElement(tw, SwitchPath("Music"));
    EXPECT_FALSE(At<engine::AudioSource>(tw, "Audio/Music").mute) << "the first press turns it back on";
}

// The menu drawn by OpenGL into a portrait screen: the dim darkens the airport around a white window,
// and a switch's track shows its state's colour beside the knob.
TEST(RenderSettingsMenu, TheOpenMenuDimsTheLevelAndShowsTheSwitchColours) {
    // The final 0 keeps a video driver that is already set in the environment, and the offscreen
    // one is used only when there is none.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    const std::unique_ptr<engine::GlContext> context = engine::GlContext::Create({}, error);
    // A machine that cannot give a context skips the test instead of failing it. Once there is a
    // context, a renderer that cannot be created is a failure.
    if (!context) {
        GTEST_SKIP() << "no OpenGL context: " << error;
    }
    std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    // Taken before the pointer is moved into the render system. The reference still names the same
    // renderer afterwards, which the test needs for reading frames.
    engine::GlRenderer& gl = *renderer;
    TestWorld tw = LevelWorld();
    tw->GetSystem<engine::RenderSystem>()->SetRenderer(std::move(renderer));
    // A fixed size comes before the level opens, so the layout and the sky point below refer to
    // the same 360 by 640 screen.
    engine::Screen::Set(tw.world(), {360, 640, 96.0F, 60.0});
    OpenLevel(tw);
    const glm::vec2 sky{4.0F, 636.0F};
    // The undimmed sky is the measure for the dim, so it has to be read before the menu opens.
    const unsigned skyBefore = RgbAt(gl.ReadFrame(), sky);

    OpenMenu(tw);
    const engine::Rect track = At<engine::RectTransform>(tw, SwitchPath("Music")).WorldRect();
    // Left of the knob while on, right of it while off.
    const glm::vec2 trackLeft{track.x + track.width * 0.12F, track.center().y};
    // Twelve percent in from either end: on a track 100 wide the points lie at 12 and 88. The knob
    // covers one of them in each state and leaves the other showing the track.
    const glm::vec2 trackRight{track.max().x - track.width * 0.12F, track.center().y};
    const auto& music = At<SettingsButton>(tw, SwitchPath("Music"));
    const engine::Rect window = At<engine::RectTransform>(tw, "SettingsMenu/Menu/Window").WorldRect();
    tw.Step();
    engine::FrameImage frame = gl.ReadFrame();
    // Compares the lowest byte of the colour. A sky at 235 there must fall below 175 under the
    // dim.
    EXPECT_LT(RgbAt(frame, sky) & 0xFFU, (skyBefore & 0xFFU) - 60U) << "the dim darkens the sky";
    EXPECT_LE(ChannelDistance(RgbAt(frame, {window.center().x, window.max().y - 8.0F}), 0xFFFFFF), 3);
    // The small tolerance allows for rounding on the way from the float colour to the drawn pixel.
    EXPECT_LE(ChannelDistance(RgbAt(frame, trackLeft), Hex(music.activeColor)), 6);

    TapElement(tw, SwitchPath("Music"));
    tw.StepSeconds(0.3);
    // Read again after the slide has had time to end. The earlier image is a copy from before the
    // tap.
    frame = gl.ReadFrame();
    EXPECT_LE(ChannelDistance(RgbAt(frame, trackRight), Hex(music.deActiveColor)), 6);
    EXPECT_LE(ChannelDistance(RgbAt(frame, trackLeft), 0xFFFFFF), 6) << "the knob slid left";
}

} // namespace
