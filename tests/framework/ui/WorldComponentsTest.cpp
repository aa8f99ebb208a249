/*
 * Checks components that sit in the world or its interface: the tap handling that closes panels,
 * labels that follow the camera, links handed to the browser, a clock and a sprite animation. The
 * fixtures build small scenes by hand, and the tests then change something, step the world and
 * read the result, since most of these components do their work once per frame. The menu tests
 * come in two layers: some pass the hit object in directly, others send a tap through input and
 * the physics cast.
 */
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/SystemBrowser.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "framework/ui/Clock.h"
#include "framework/ui/MenuManager.h"
#include "framework/ui/PrivacyPolicy.h"
#include "framework/ui/WorldLabels.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// Returns a panel that is already open, so that closing it is visible. The content root is a child
// apart from the tagged object, and it is assigned before ShowPanel is called. The world owns
// everything made here.
PanelUI* MakePanel(engine::World& world, const std::string& name) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetTag("Panel");
    engine::SceneObject& root = world.CreateObject(name + "Root");
    root.transform().SetParent(&object.transform(), false);
    auto* panel = object.AddComponent<PanelUI>();
    panel->panel = &root;
    panel->ShowPanel();
    return panel;
}

// Two open panels, of which only the check-in one belongs to a station. That lets a test tell
// "close all" from "close all but the station's own".
struct TwoStations {
    TestWorld tw;
    PanelUI* checkInPanel = nullptr;
    PanelUI* securityPanel = nullptr;
    engine::SceneObject* checkInCollider = nullptr;
    engine::SceneObject* ground = nullptr;
    MenuManager* menus = nullptr;

    TwoStations() {
        checkInPanel = MakePanel(tw.world(), "CheckInPanel");
        securityPanel = MakePanel(tw.world(), "SecurityPanel");
        engine::SceneObject& station = tw->CreateObject("CheckIn");
        // The object is inactive while the component is added, so currentPanel is already set when
        // the station comes to life.
        station.SetActive(false);
        station.AddComponent<Workstation>()->currentPanel = checkInPanel;
        station.SetActive(true);
        checkInCollider = &tw->CreateObject("Counter");
        checkInCollider->SetTag("Workstation");
        // The tagged object that gets hit is a child, while the Workstation component sits on its
        // parent. A tap therefore has to be traced up from the collider to the station.
        checkInCollider->transform().SetParent(&station.transform(), false);
        ground = &tw->CreateObject("Ground");
        menus = tw->CreateObject("Menus").AddComponent<MenuManager>();
    }
};

TEST(MenuManager, ATapOnAStationClosesEveryPanelButItsOwn) {
    TwoStations s;
    s.menus->OnWorldTapHit(s.checkInCollider);
    EXPECT_TRUE(s.checkInPanel->isActive);
    EXPECT_FALSE(s.securityPanel->isActive);
}

TEST(MenuManager, ATapOnTheGroundClosesEveryPanelAndAMissClosesNothing) {
    TwoStations s;
    // Null stands for a tap that hit nothing and must be told apart from a hit on an object that
    // is no station: the first leaves both panels open, the second closes both.
    s.menus->OnWorldTapHit(nullptr);
    EXPECT_TRUE(s.checkInPanel->isActive);
    EXPECT_TRUE(s.securityPanel->isActive);
    s.menus->OnWorldTapHit(s.ground);
    EXPECT_FALSE(s.checkInPanel->isActive);
    EXPECT_FALSE(s.securityPanel->isActive);
}

engine::Camera* MakeMainCamera(engine::World& world, float fieldOfView, const glm::vec3& eulerDegrees) {
    engine::SceneObject& object = world.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    object.transform().SetLocalEulerAngles(eulerDegrees);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->fieldOfView = fieldOfView;
    return camera;
}

// The main camera at the origin looks along +z; the station's counter sits straight ahead, the
// ground off to the side, so a tap at the screen centre hits the counter and one near a corner hits
// nothing.
struct TappableStations : TwoStations {
    engine::InputSystem* input = nullptr;
    glm::vec2 centre{0.0F};

    TappableStations() {
        MakeMainCamera(tw.world(), 60.0F, {0.0F, 0.0F, 0.0F});
        // SetPosition works in world space, so the counter is 10 units ahead of the camera
        // wherever its parent station stands.
        checkInCollider->transform().SetPosition({0.0F, 0.0F, 10.0F});
        checkInCollider->AddComponent<engine::BoxCollider>()->size = {2.0F, 2.0F, 2.0F};
        ground->transform().SetPosition({0.0F, -30.0F, 10.0F});
        ground->AddComponent<engine::BoxCollider>()->size = {100.0F, 1.0F, 100.0F};
        input = tw->GetSystem<engine::InputSystem>();
        centre = engine::Screen::Metrics(tw.world()).size() * 0.5F;
        tw.Step();
    }

    void TapAt(const glm::vec2& point) {
        input->Tap(point);
        tw.Step(2);
    }
};

TEST(MenuManager, AFingerTapIsCastIntoTheWorldFromTheMainCamera) {
    TappableStations s;
    s.TapAt(s.centre);
    EXPECT_TRUE(s.checkInPanel->isActive);
    EXPECT_FALSE(s.securityPanel->isActive);
}

TEST(MenuManager, ATapThatHitsNoColliderLeavesThePanelsOpen) {
    TappableStations s;
    // This point lies nine tenths of the way from the centre to the screen's edge. The counter's
    // near face is 9 units off and reaches 1 unit from the axis, about 6 degrees, so the ray
    // passes well clear of it.
    s.TapAt({s.centre.x, s.centre.y * 1.9F});
    EXPECT_TRUE(s.checkInPanel->isActive);
    EXPECT_TRUE(s.securityPanel->isActive);
}

TEST(MenuManager, ADisabledManagerHearsNoTaps) {
    TappableStations s;
    s.menus->SetEnabled(false);
    s.TapAt(s.centre);
    // The check-in panel would stay open even with the manager running, so only the security panel
    // can show that the tap went unheard.
    EXPECT_TRUE(s.securityPanel->isActive);
}

TEST(MaintainCanvasScale, TheLabelGrowsWithTheFieldOfView) {
    TestWorld tw;
    engine::Camera* camera = MakeMainCamera(tw.world(), 45.0F, {30.0F, 0.0F, 0.0F});
    engine::SceneObject& label = tw->CreateObject("Label");
    label.AddComponent<MaintainCanvasScale>();
    tw.Step();
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 0.1F);
    camera->fieldOfView = 90.0F;
    tw.Step();
    // Doubling the angle from 45 to 90 doubles the scale from 0.1 to 0.2, so the scale is
    // proportional to the angle itself. Following the tangent of the half angle would multiply it
    // by about 2.41.
    EXPECT_FLOAT_EQ(label.transform().localScale().y, 0.2F);
    EXPECT_FLOAT_EQ(label.transform().localScale().z, 0.2F);
}

// Compares directions instead of Euler angles, because different angles can describe the same
// direction. Roll about the viewing axis is not covered.
void ExpectFacesTheWayTheCameraLooks(const engine::SceneObject& label, const engine::Camera& camera) {
    const glm::vec3 expected = camera.transform().forward();
    const glm::vec3 actual = label.transform().forward();
    EXPECT_NEAR(actual.x, expected.x, 1e-5F);
    EXPECT_NEAR(actual.y, expected.y, 1e-5F);
    EXPECT_NEAR(actual.z, expected.z, 1e-5F);
}

TEST(LookAtCamera, TheLabelLooksTheWayTheCameraLooks) {
    TestWorld tw;
    engine::Camera* camera = MakeMainCamera(tw.world(), 60.0F, {40.0F, 25.0F, 0.0F});
    engine::SceneObject& label = tw->CreateObject("Label");
    // Away from the camera's axis, turning towards the camera's position and copying its direction
    // give different results; at the centre of the view the two could be confused.
    label.transform().SetLocalPosition({5.0F, 0.0F, -3.0F});
    label.AddComponent<LookAtCamera>();
    tw.Step();
    ExpectFacesTheWayTheCameraLooks(label, *camera);
}

TEST(LookAtCamera, TheLabelTurnsAgainWhenWhatItHangsFromOrTheCameraTurns) {
    TestWorld tw;
    engine::Camera* camera = MakeMainCamera(tw.world(), 60.0F, {40.0F, 25.0F, 0.0F});
    engine::SceneObject& plane = tw->CreateObject("Plane");
    engine::SceneObject& label = tw->CreateObject("Label");
    label.transform().SetParent(&plane.transform(), false);
    label.transform().SetLocalPosition({0.0F, 3.0F, 0.0F});
    label.AddComponent<LookAtCamera>();
    tw.Step();
    // The first turn moves only the parent and the second only the camera. A label that set its
    // rotation once, or only when the camera changed, would fail the first.
    const std::function<void()> turns[] = {
        [&] {
            plane.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});
        },
        [&] {
            camera->transform().SetEulerAngles({10.0F, -60.0F, 0.0F});
        },
    };
    for (const auto& turn : turns) {
        turn();
        tw.Step();
        ExpectFacesTheWayTheCameraLooks(label, *camera);
    }
}

TEST(PrivacyPolicy, OpensOnlyWebAddressesThroughTheBrowser) {
    TestWorld tw;
    // In recording mode the addresses are kept in a list that the test reads back through
    // opened().
    tw->AddSystem(std::make_unique<engine::SystemBrowser>(engine::BrowserOutput::Recording));
    auto* policy = tw->CreateObject("Policy").AddComponent<PrivacyPolicy>();
    // The capture starts after the set-up, so the warnings counted below come from the OpenUrl
    // calls.
    engine::LogCapture log;
    policy->OpenUrl("https://velmora.example/privacy");
    // The refused strings cover other schemes, a space, a semicolon, a missing host and a valid
    // address that does not stand at the beginning. Each must give one warning, six in all.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x y",
                                "https://a.example/;rm -rf", "http://", "xdg-open https://a.example"}) {
        policy->OpenUrl(refused);
    }
    const auto* browser = tw->GetSystem<engine::SystemBrowser>();
    EXPECT_EQ(browser->opened(), (std::vector<std::string>{"https://velmora.example/privacy"}));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 6U);
}

TEST(PrivacyPolicy, WithoutABrowserTheAddressIsOnlyLogged) {
    TestWorld tw;
    auto* policy = tw->CreateObject("Policy").AddComponent<PrivacyPolicy>();
    engine::LogCapture log;
    policy->OpenUrl("https://velmora.example/privacy");
    EXPECT_TRUE(
        log.Contains("PrivacyPolicy: no browser in this run; not opening https://velmora.example/privacy"));
}

struct ClockRig {
    TestWorld tw;
    Clock* clock = nullptr;
    engine::SceneObject* hours = nullptr;
    engine::SceneObject* minutes = nullptr;
    engine::SceneObject* seconds = nullptr;

    ClockRig(int hour, int minute, int second, float speed) {
        engine::SceneObject& object = tw->CreateObject("Clock");
        // The clock stays inactive until its time, speed and hands are set, so it cannot start
        // from default values or without hands.
        object.SetActive(false);
        clock = object.AddComponent<Clock>();
        // With realTime on, the time given to the rig would not be the one that counts.
        clock->realTime = false;
        clock->hour = hour;
        clock->minutes = minute;
        clock->seconds = second;
        clock->clockSpeed = speed;
        hours = &tw->CreateObject("Hours");
        minutes = &tw->CreateObject("Minutes");
        seconds = &tw->CreateObject("Seconds");
        clock->pointerHours = hours;
        clock->pointerMinutes = minutes;
        clock->pointerSeconds = seconds;
        object.SetActive(true);
    }
};

float ZDegrees(const engine::SceneObject& hand) {
    return hand.transform().localEulerAngles().z;
}

TEST(Clock, MidnightRollsOverAndTheHandsFollow) {
    ClockRig rig(23, 59, 59, 1.0F);
    // Slightly more than a second, so that rounding in the summed frame times cannot leave the
    // clock short, yet well below the two seconds that would move it again.
    rig.tw.StepSeconds(1.05);
    EXPECT_EQ(rig.clock->hour, 0);
    EXPECT_EQ(rig.clock->minutes, 0);
    EXPECT_EQ(rig.clock->seconds, 0);
    ClockRig afternoon(15, 30, 10, 1.0F);
    afternoon.tw.Step();
    EXPECT_NEAR(ZDegrees(*afternoon.seconds), 60.0F, 1e-3F);
    EXPECT_NEAR(ZDegrees(*afternoon.minutes), 180.0F, 1e-3F);
    // Seconds and minutes turn 6 degrees each: 10 gives 60 and 30 gives 180, with no share of the
    // seconds in the minute hand. The hour hand turns 30 degrees an hour plus half a degree a
    // minute: 15 * 30 + 15 = 465, read back as 105 because a full turn is dropped.
    EXPECT_NEAR(ZDegrees(*afternoon.hours), 465.0F - 360.0F, 1e-3F);
}

TEST(Clock, AFastClockAdvancesAtMostOneSecondPerFrame) {
    // At speed 600 a frame of 1/60 s is worth 10 clock seconds, yet each frame advances the clock
    // by one. Thirty frames therefore give 30 seconds, not five minutes.
    ClockRig rig(8, 0, 0, 600.0F);
    rig.tw.Step(30);
    EXPECT_EQ(rig.clock->seconds, 30);
    EXPECT_EQ(rig.clock->minutes, 0);
}

TEST(SpriteSheetPlayer, ShowsTheFrameOfTheTimeSinceStart) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Flag");
    auto* image = object.AddComponent<engine::Image>();
    auto* player = object.AddComponent<SpriteSheetPlayer>();
    player->image = image;
    player->frames = {"flag0", "flag1", "flag2"};
    // Both readings fit ten pictures a second: 0.25 s falls in picture 2, and 0.35 s in picture 3,
    // which wraps round to 0. The times lie halfway through a picture, so rounding cannot tip them
    // into the next.
    tw.StepSeconds(0.25);
    EXPECT_EQ(image->sprite, "flag2");
    tw.StepSeconds(0.1);
    EXPECT_EQ(image->sprite, "flag0");
}

} // namespace
