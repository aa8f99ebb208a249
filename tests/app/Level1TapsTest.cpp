/*
 * Plays two sessions of Level1 through the input system, with taps, drags and wheel steps aimed at
 * screen points worked out from the scene just before use. The first test is one continuous story:
 * each phase starts from the money, vault and panel state the phase before it left, so its steps
 * can't be reordered. The second builds its own world and tests the camera's pan and zoom limits.
 * After each input, frames are stepped before anything is checked, since the game reacts only as
 * the world advances.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/util/ExtensionMethods.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::ScreenPointOfBody;
using leveltest::ScreenPointOfElement;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

// Finds the aircraft a button press has just produced: one reserved for "apron" that is not yet in
// the known list, compared by object identity. Returns null when there is none, so callers must
// check before use.
Aircraft* NewApronAircraft(TestWorld& tw, const std::vector<engine::Ref<Aircraft>>& known) {
    for (Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>(true)) {
        const bool seen = std::any_of(known.begin(), known.end(),
                                      [aircraft](const auto& ref) { return ref.Get() == aircraft; });
        // The reservation filter matters because vehicles bound for other places in the level can
        // be present at the same time.
        if (aircraft->reservationID == "apron" && !seen) {
            return aircraft;
        }
    }
    return nullptr;
}

// Expected texts go through a shared formatter, so label checks compare displayed strings: two
// amounts that format alike cannot be told apart here.
std::string MoneyText(float money) {
    return ExtensionMethods::Format(money);
}

// A player's session on the first airport, every action a tap at a screen point: the "Call Plane"
// button brings an aircraft to the free stand, a tap on the ready aircraft dispatches it, and after the
// second the full vault's collect button pays out to the money counter; the apron building opens its
// panel, whose upgrade button buys a level. The counter's label follows each change. The apron's
// marshaller is sent off duty first, so that only the button asks for aircraft.
TEST(ScenarioLevel1Taps, CallDispatchCollectAndBuyThroughTheScreen) {
    // Created ahead of the world so that the error count at the end can take in the scene load as
    // well.
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    At<Marshaller>(tw, "Apron/Marshaller").sceneObject().SetActive(false);
    // The maintenance bay's first vehicle holds the spawner's cooldown for a moment.
    tw.StepSeconds(4.5);
    const engine::Text& moneyLabel = At<engine::Text>(tw, "Hud/MoneyCounter/Value");
    auto& apron = At<Workstation>(tw, "Apron");
    auto& vault = At<Vault>(tw, "Apron/Vault");
    // Every later amount is expressed relative to this balance, so the test doesn't depend on what
    // a new save starts with.
    const float startMoney = SaveData::Money();
    EXPECT_EQ(moneyLabel.text, MoneyText(startMoney));

    // Aircraft from earlier trips may still be in the level while they leave; listing them keeps
    // the next trip from picking one up again.
    std::vector<engine::Ref<Aircraft>> served;
    // One dispatch adds one payment, so the vault's own capacity sets the number of trips: a
    // capacity of 2 means two full rounds of call, wait and dispatch.
    for (int trip = 0; trip < vault.currentMaxCount; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip));
        Tap(tw, ScreenPointOfElement(tw, "Hud/CallPlaneButton"));
        Aircraft* aircraft = NewApronAircraft(tw, served);
        ASSERT_NE(aircraft, nullptr) << "the button asked the spawner for an aircraft";
        served.emplace_back(*aircraft);
        ASSERT_TRUE(StepUntil(
            tw, [&] { return aircraft->currentAircraftState == AircraftState::Ready; }, 90.0));
        // The aircraft has moved since it was called, so its screen point is taken only now that
        // it is ready.
        Tap(tw, ScreenPointOfBody(tw, aircraft->sceneObject()));
        EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Outgoing) << "the tap reached it";
    }
    ASSERT_TRUE(vault.CheckIsMaxed());
    // Read before the collect tap, which empties the vault's list. With a capacity of 2 and a
    // profit of 50 the total would be 100.
    const float collected = vault.GetTotalMoneyValue();
    EXPECT_FLOAT_EQ(collected, static_cast<float>(vault.currentMaxCount) * apron.currentProfit());
    EXPECT_EQ(moneyLabel.text, MoneyText(startMoney)) << "nothing is paid before the vault is collected";

    engine::SceneObject& collect = Object(tw, "Apron/Vault/Collect/Button");
    // The threshold sits just below 1 so that the wait doesn't hang on the animation reaching full
    // scale exactly.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return collect.transform().localScale().x > 0.99F; }, 3.0))
        << "the full vault's collect button grows in";
    Tap(tw, ScreenPointOfElement(tw, "Apron/Vault/Collect/Button"));
    // The vault empties within the tap's own frames, but the label catches up later, which is why
    // its text is waited for instead of checked at once.
    EXPECT_TRUE(vault.currentMoneyList.empty());
    const std::string paidText = MoneyText(startMoney + collected);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return moneyLabel.text == paidText; }, 5.0))
        << "the pops land on the counter: " << moneyLabel.text << " instead of " << paidText;

    // Level and cost are taken before the purchase because both describe the current level, and
    // the old cost is what the label must lose.
    const int level = apron.currentLevel();
    const float cost = apron.currentCost();
    // Stops here if the balance can't cover the upgrade, so that a later failure points at the tap
    // and not at a lack of money.
    ASSERT_LE(cost, SaveData::Money());
    Tap(tw, ScreenPointOfBody(tw, Object(tw, "Apron/Building")));
    const auto& panel = At<PanelUI>(tw, "ApronPanel");
    ASSERT_TRUE(panel.isActive) << "the building's tap opened its panel";
    tw.StepSeconds(0.5);
    EXPECT_EQ(At<engine::Text>(tw, "ApronPanel/Root/Time").text, "3.5s") << "the stand's service time";
    EXPECT_EQ(At<engine::Text>(tw, "ApronPanel/Root/Product").text, "Refuelling and catering");
    Tap(tw, ScreenPointOfElement(tw, "ApronPanel/Root/UpgradeButton"));
    EXPECT_EQ(apron.currentLevel(), level + 1);
    // Starting from 100, collecting 60 and paying 40 would leave the label showing 120.
    EXPECT_EQ(moneyLabel.text, MoneyText(startMoney + collected - cost));
    Tap(tw, ScreenPointOfBody(tw, Object(tw, "Apron/Building")));
    EXPECT_FALSE(panel.isActive) << "a second tap closes it";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The overview camera pans under a dragging finger but never leaves its area, and the wheel zooms
// within the pinch controller's limits.
TEST(ScenarioLevel1Camera, DragsPanInsideTheBoundsAndTheWheelZoomsWithinLimits) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step(2);
    auto* input = tw->GetSystem<engine::InputSystem>();
    engine::SceneObject& target = Object(tw, "CameraTarget");
    const auto& area = At<engine::BoxCollider>(tw, "CameraBounds");
    // The collider's centre is local to its object, so it is brought into world space before being
    // compared with the target's position.
    const glm::vec3 areaCentre = area.transform().TransformPoint(area.center);
    const glm::vec3 start = target.transform().position();
    const glm::vec2 middle = engine::Camera::main(tw.world())->pixelSize() * 0.5F;

    // Dragging the ground towards the bottom of the screen shows what lies further north.
    input->Drag(middle, middle - glm::vec2(0.0F, 300.0F), 10);
    // More frames are stepped than the 10 given to the drag, leaving a few over before the
    // position is read.
    tw.Step(14);
    const glm::vec3 panned = target.transform().position();
    EXPECT_GT(panned.z, start.z + 1.0F);
    EXPECT_NEAR(panned.x, start.x, 0.5F);

    // Six drags of 800 pixels to the left push the view east far enough to meet the limit,
    // wherever the first drag left it.
    for (int i = 0; i < 6; ++i) {
        input->Drag(middle + glm::vec2(400.0F, 0.0F), middle - glm::vec2(400.0F, 0.0F), 8);
        tw.Step(12);
    }
    // The edge is the centre plus half the width: centre 10 and width 40 give 30. The size is used
    // as it stands, which relies on the bounds object being neither scaled nor rotated.
    EXPECT_NEAR(target.transform().position().x, areaCentre.x + area.size.x * 0.5F, 0.01F)
        << "held at the area's east edge";
    // The camera trails its target, so it gets time to catch up before the offset between them is
    // measured.
    tw.StepSeconds(2.0);
    const engine::Camera& camera = *engine::Camera::main(tw.world());
    const auto& rig = At<engine::VirtualCamera>(tw, "Cameras/Overview");
    const glm::vec3 offset = camera.transform().position() - target.transform().position();
    EXPECT_NEAR(offset.y, rig.followOffset.y, 0.05F) << "the main camera follows the rig";
    EXPECT_NEAR(offset.z, rig.followOffset.z, 0.05F);

    const auto& pinch = At<engine::PinchZoomController>(tw, "Cameras/Overview");
    const float wide = camera.fieldOfView;
    input->ScrollWheel(3.0F);
    tw.Step(3);
    EXPECT_LT(camera.fieldOfView, wide) << "the wheel zooms in";
    // Forty strong steps are meant to overshoot the range, so that the field of view ends on the
    // limit itself. The second loop does the same in the opposite direction, crossing the whole
    // range from zoomMin to zoomMax.
    for (int i = 0; i < 40; ++i) {
        input->ScrollWheel(5.0F);
        tw.Step(2);
    }
    EXPECT_NEAR(camera.fieldOfView, pinch.zoomMin, 0.01F);
    for (int i = 0; i < 40; ++i) {
        input->ScrollWheel(-5.0F);
        tw.Step(2);
    }
    EXPECT_NEAR(camera.fieldOfView, pinch.zoomMax, 0.01F);
}

} // namespace
