#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <functional>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::ScreenPointOfBody;
using leveltest::ScreenPointOfElement;
using leveltest::ScreenPointOfWorld;
using leveltest::StepUntil;
using leveltest::Tap;
using testsupport::TestWorld;

// The first airport with the marshaller off duty, so that only the test's calls bring apron aircraft.
void OpenLevel(TestWorld& tw) {
    ASSERT_TRUE(tw.LoadScene("Level1"));
    At<Marshaller>(tw, "Apron/Marshaller").sceneObject().SetActive(false);
    tw.Step(2);
}

Aircraft* CallApronAircraft(TestWorld& tw) {
    Aircraft* aircraft = nullptr;
    // Asked once per frame until one comes; the check after the last step must not ask again.
    StepUntil(
        tw,
        [&] {
            if (!aircraft) {
                aircraft = tw->FindObjectOfType<Spawner>()->SpawnAircraftApron();
            }
            return aircraft != nullptr;
        },
        5.0);
    EXPECT_NE(aircraft, nullptr) << "an apron aircraft came";
    return aircraft;
}

float SignScale(Aircraft& aircraft, std::string_view sign) {
    return aircraft.transform().Find("BarAnchor/Bar/Slider/" + std::string(sign))->localScale().x;
}

// A ready aircraft whose station's vault is full holds and says so: a tap on it, or on its sign, does not
// send it off, and the vault-full sign stays. Once the vault is collected at its button the ready sign is
// back and the next tap dispatches.
TEST(ScenarioLevel1VehicleSigns, ATapOnAReadyAircraftWhileTheVaultIsFullLeavesTheVaultFullSign) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    const engine::Ref<Aircraft> aircraft(CallApronAircraft(tw));
    ASSERT_TRUE(aircraft);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft->currentAircraftState == AircraftState::Ready; }, 90.0));
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(SignScale(*aircraft, "Ready"), 1.0F);
    EXPECT_FLOAT_EQ(SignScale(*aircraft, "VaultFull"), 0.0F);

    auto& station = At<Workstation>(tw, "Apron");
    auto& vault = At<Vault>(tw, "Apron/Vault");
    while (!vault.CheckIsMaxed()) {
        station.IncreaseMoney();
    }
    tw.StepSeconds(0.3);
    ASSERT_FLOAT_EQ(SignScale(*aircraft, "VaultFull"), 1.0F);
    for (const bool onSign : {false, true}) {
        SCOPED_TRACE(onSign ? "a tap on the sign" : "a tap on the aircraft");
        const glm::vec2 point =
            onSign
                ? ScreenPointOfElement(tw, aircraft->sceneObject().Path() + "/BarAnchor/Bar/Slider/VaultFull")
                : ScreenPointOfBody(tw, aircraft->sceneObject());
        Tap(tw, point);
        tw.StepSeconds(0.5);
        EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Ready);
        EXPECT_FLOAT_EQ(SignScale(*aircraft, "VaultFull"), 1.0F) << "the vault-full sign stays";
        EXPECT_FLOAT_EQ(SignScale(*aircraft, "Ready"), 0.0F);
    }

    Tap(tw, ScreenPointOfElement(tw, "Apron/Vault/Collect/Button"));
    EXPECT_FALSE(vault.CheckIsMaxed()) << "collected at the vault's own button";
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(SignScale(*aircraft, "Ready"), 1.0F);
    EXPECT_FLOAT_EQ(SignScale(*aircraft, "VaultFull"), 0.0F);
    Tap(tw, ScreenPointOfElement(tw, aircraft->sceneObject().Path() + "/BarAnchor/Bar/Slider/Ready"));
    EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Outgoing)
        << "a tap on the ready sign sends it off";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

engine::SceneObject& Notice(TestWorld& tw) {
    return Object(tw, "Hud/CallPlaneButton/Notice");
}

const std::string& NoticeText(TestWorld& tw) {
    return At<engine::Text>(tw, "Hud/CallPlaneButton/Notice/Text").text;
}

// Call Plane shows the spawner's cooldown as a shade that shrinks away, and a call that brings nothing says
// why, for a tap and for R alike; the notice goes again after a moment.
TEST(ScenarioLevel1CallPlane, ShowsTheCooldownAndSaysWhyNothingCame) {
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    engine::SceneObject& shade = Object(tw, "Hud/CallPlaneButton/Cooldown");
    ASSERT_NE(CallApronAircraft(tw), nullptr);
    tw.Step();
    ASSERT_TRUE(shade.activeSelf()) << "the cooldown runs after every aircraft";
    const float first = shade.GetComponent<engine::RectTransform>()->anchorMax().x;
    tw.StepSeconds(1.0);
    const float later = shade.GetComponent<engine::RectTransform>()->anchorMax().x;
    EXPECT_GT(first, 0.9F);
    EXPECT_LT(later, first - 0.2F) << "the shade shrinks as the cooldown runs";

    // The only open stand is taken and the bay is busy or waits for its own turn.
    auto* spawner = tw->FindObjectOfType<Spawner>();
    Tap(tw, ScreenPointOfElement(tw, "Hud/CallPlaneButton"));
    EXPECT_TRUE(Notice(tw).activeSelf());
    if (spawner->HasFreeSpotFor("aircraft")) {
        EXPECT_EQ(NoticeText(tw), "Next plane in 2s");
    } else {
        EXPECT_EQ(NoticeText(tw), "No free stand");
    }
    tw.StepSeconds(3.0);
    EXPECT_FALSE(shade.activeSelf()) << "no shade once aircraft may come again";
    EXPECT_FALSE(Notice(tw).activeSelf()) << "the notice shows briefly";

    for (ReservationSpotVehicle* spot : tw->FindObjectsOfType<ReservationSpotVehicle>()) {
        spot->MakeBusy();
    }
    Tap(tw, ScreenPointOfElement(tw, "Hud/CallPlaneButton"));
    EXPECT_TRUE(Notice(tw).activeSelf());
    EXPECT_EQ(NoticeText(tw), "No free stand");
    tw.StepSeconds(2.5);
    ASSERT_FALSE(Notice(tw).activeSelf());
    tw->GetSystem<engine::InputSystem>()->TapKey(engine::Key::R);
    tw.Step(2);
    EXPECT_TRUE(Notice(tw).activeSelf()) << "R says it too";
    EXPECT_EQ(NoticeText(tw), "No free stand");
}

void PressBack(TestWorld& tw) {
    tw->GetSystem<engine::InputSystem>()->TapKey(engine::Key::Escape);
    tw.StepSeconds(0.5);
}

// Escape (and Android's back key, which arrives as Escape) closes the topmost open panel or menu, one per
// press, and does nothing when nothing is open.
TEST(ScenarioLevel1BackKey, ClosesTheTopmostPanelOrMenuOnePerPress) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    const auto& panel = At<PanelUI>(tw, "ApronPanel");
    engine::SceneObject& settings = Object(tw, "SettingsMenu/Menu");
    engine::SceneObject& planes = Object(tw, "PlanesMenu");
    Tap(tw, ScreenPointOfBody(tw, Object(tw, "Apron/Building")));
    tw.StepSeconds(0.5);
    ASSERT_TRUE(panel.isActive);
    Tap(tw, ScreenPointOfElement(tw, "Hud/GearButton"));
    ASSERT_TRUE(settings.activeInHierarchy());

    PressBack(tw);
    EXPECT_FALSE(settings.activeInHierarchy()) << "the menu on top closes first";
    EXPECT_TRUE(panel.isActive);
    PressBack(tw);
    EXPECT_FALSE(panel.isActive);
    PressBack(tw);
    EXPECT_FALSE(panel.isActive) << "nothing open: nothing happens";

    Tap(tw, ScreenPointOfElement(tw, "Hud/PlanesButton"));
    ASSERT_TRUE(planes.activeInHierarchy());
    PressBack(tw);
    EXPECT_FALSE(planes.activeInHierarchy());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

engine::Rect ScreenBounds(TestWorld& tw, const engine::Bounds& box) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 pick{corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                             corner & 4 ? box.max().z : box.min().z};
        const glm::vec2 point = ScreenPointOfWorld(tw, pick);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return engine::Rect::MinMax(low, high);
}

engine::Bounds MeshBounds(const engine::SceneObject& object) {
    std::vector<engine::MeshRenderer*> meshes;
    object.GetComponentsInChildren(meshes);
    engine::Bounds all = meshes.empty() ? engine::Bounds{} : meshes.front()->worldBounds();
    for (const engine::MeshRenderer* mesh : meshes) {
        all.Encapsulate(mesh->worldBounds());
    }
    return all;
}

// Below the top bar and above the bottom buttons: where the player sees the airport.
engine::Rect OpenView(TestWorld& tw) {
    const glm::vec2 screen = engine::Camera::main(tw.world())->pixelSize();
    const float top = At<engine::RectTransform>(tw, "Hud/TaskRow0").WorldRect().y;
    const float bottom = At<engine::RectTransform>(tw, "Hud/CallPlaneButton").WorldRect().max().y;
    return {0.0F, bottom, screen.x, top - bottom};
}

bool Inside(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - 0.5F && inner.y >= outer.y - 0.5F && inner.max().x <= outer.max().x + 0.5F &&
           inner.max().y <= outer.max().y + 0.5F;
}

// The ground under the middle of the screen is the airport's island, not the sky or the sea beyond it.
bool LooksAtTheIsland(TestWorld& tw) {
    const engine::Camera& camera = *engine::Camera::main(tw.world());
    const engine::Ray ray = camera.ScreenPointToRay(camera.pixelSize() * 0.5F);
    const engine::Bounds island = At<engine::MeshRenderer>(tw, "Scenery/Island").worldBounds();
    const float along = (island.max().y - ray.origin.y) / ray.direction.y;
    const glm::vec3 ground = ray.origin + along * ray.direction;
    return along > 0.0F && ground.x > island.min().x && ground.x < island.max().x &&
           ground.z > island.min().z && ground.z < island.max().z;
}

void Zoom(TestWorld& tw, float notches) {
    tw->GetSystem<engine::InputSystem>()->ScrollWheel(notches);
    tw.StepSeconds(2.0);
}

const std::vector<std::string_view> kAirport = {
    "Apron/Building", "Hangar/Building",     "Scenery/Terminal", "Scenery/Tower",
    "Scenery/Apron",  "LuggageService/Post", "BusStation/Sign",  "Expansions/RentalLot/Plot"};

void ExpectTheWholeAirportInView(TestWorld& tw) {
    for (const std::string_view part : kAirport) {
        EXPECT_TRUE(Inside(OpenView(tw), ScreenBounds(tw, MeshBounds(Object(tw, part)))))
            << part << " in view";
    }
}

// Zoomed all the way out the whole airport is in view between the bars; all the way in, one station fills
// the screen; and however far the player drags at any zoom, the middle of the screen stays on the island.
TEST(ScenarioLevel1Camera, ZoomsFromOneStationToTheWholeAirportAndPansWithinIt) {
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    const auto& pinch = At<engine::PinchZoomController>(tw, "Cameras/Overview");
    Zoom(tw, -60.0F);
    ASSERT_FLOAT_EQ(pinch.zoom, pinch.zoomMax);
    for (const std::string_view part : kAirport) {
        EXPECT_TRUE(Inside(OpenView(tw), ScreenBounds(tw, MeshBounds(Object(tw, part)))))
            << part << " in view";
    }

    Zoom(tw, 60.0F);
    ASSERT_FLOAT_EQ(pinch.zoom, pinch.zoomMin);
    const engine::Rect apron = ScreenBounds(tw, At<engine::MeshRenderer>(tw, "Scenery/Apron").worldBounds());
    EXPECT_GT(apron.width, OpenView(tw).width * 0.8F) << "the apron fills the screen";

    auto* input = tw->GetSystem<engine::InputSystem>();
    const glm::vec2 middle = engine::Camera::main(tw.world())->pixelSize() * 0.5F;
    for (const glm::vec2& drag : {glm::vec2(0.0F, -900.0F), glm::vec2(0.0F, 900.0F), glm::vec2(900.0F, 0.0F),
                                  glm::vec2(-900.0F, 0.0F)}) {
        for (const float notches : {60.0F, -30.0F, -60.0F}) {
            Zoom(tw, notches);
            for (int i = 0; i < 4; ++i) {
                input->Drag(middle, middle + drag * 0.25F, 10);
                tw.Step(14);
            }
            tw.StepSeconds(2.0);
            EXPECT_TRUE(LooksAtTheIsland(tw)) << "drag " << drag.x << ", " << drag.y << " zoom " << notches;
            if (pinch.zoom == pinch.zoomMax) {
                ExpectTheWholeAirportInView(tw);
            }
        }
    }
}

// Wherever the camera goes, a world label that shows lies wholly on the screen and clear of the top bar
// and the bottom buttons; one whose place has gone far off screen fades out instead.
TEST(ScenarioLevel1Labels, ShownLabelsStayClearOfTheInterfaceAndTheEdges) {
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    auto* input = tw->GetSystem<engine::InputSystem>();
    const glm::vec2 middle = engine::Camera::main(tw.world())->pixelSize() * 0.5F;
    int shown = 0;
    int hidden = 0;
    for (const glm::vec2& drag : {glm::vec2(0.0F), glm::vec2(400.0F, 0.0F), glm::vec2(-800.0F, 0.0F),
                                  glm::vec2(400.0F, -600.0F), glm::vec2(0.0F, 1200.0F)}) {
        for (const float notches : {0.0F, 30.0F, -60.0F}) {
            if (drag != glm::vec2(0.0F)) {
                input->Drag(middle, middle + drag * 0.5F, 10);
                tw.Step(14);
            }
            Zoom(tw, notches);
            for (const char* name : {"ApronLabel", "HangarLabel", "TerminalLabel"}) {
                const std::string path = std::string("Labels/") + name;
                if (At<engine::CanvasGroup>(tw, path).alpha < 0.5F) {
                    ++hidden;
                    continue;
                }
                ++shown;
                auto& rect = At<engine::RectTransform>(tw, path);
                glm::vec2 low(std::numeric_limits<float>::max());
                glm::vec2 high(std::numeric_limits<float>::lowest());
                for (const glm::vec3& corner : rect.WorldCorners()) {
                    const glm::vec2 point = ScreenPointOfWorld(tw, corner);
                    low = glm::min(low, point);
                    high = glm::max(high, point);
                }
                const engine::Rect view = OpenView(tw);
                EXPECT_TRUE(Inside(view, engine::Rect::MinMax(low, high)))
                    << name << " at " << low.x << ", " << low.y << " - " << high.x << ", " << high.y;
            }
        }
    }
    EXPECT_GT(shown, 10);
    EXPECT_GT(hidden, 0) << "some view leaves a label's place far off screen";
}

// An airliner, the widest model, parked at the second stand keeps clear of the hangar's walls and roof.
TEST(ScenarioLevel1Layout, AnAirlinerAtTheSecondStandStaysClearOfTheHangar) {
    TestWorld tw = LevelWorld();
    OpenLevel(tw);
    // The second stand opens with the apron's first star.
    At<ReservationSpotHandler>(tw, "Apron/Stands").UnlockNextSpot();
    tw.Step();
    ASSERT_TRUE(Object(tw, "Apron/Stands/Stand2").activeInHierarchy());
    for (const char* other : {"Apron/Stands/Stand1", "Apron/Stands/Stand3"}) {
        At<ReservationSpotVehicle>(tw, other).MakeBusy();
    }
    Aircraft* called = CallApronAircraft(tw);
    ASSERT_NE(called, nullptr);
    const engine::Ref<Aircraft> aircraft(*called);
    std::erase_if(aircraft->vehicleSOs, [](const VehicleSO* model) { return model->key != "airliner"; });
    ASSERT_EQ(aircraft->vehicleSOs.size(), 1U);
    SaveData::UnlockVehicle("airliner");
    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft->currentAircraftState == AircraftState::Ready; }, 90.0));
    ASSERT_EQ(aircraft->targetSpot.Get(), &At<ReservationSpotVehicle>(tw, "Apron/Stands/Stand2"));
    ASSERT_NE(aircraft->vehicleSO, nullptr);
    ASSERT_EQ(aircraft->vehicleSO->key, "airliner");

    const engine::Bounds plane = MeshBounds(Object(tw, aircraft->sceneObject().Path() + "/Gfx"));
    const engine::Bounds hangar = MeshBounds(Object(tw, "Hangar/Building"));
    const float gap = std::max(hangar.min().x - plane.max().x, hangar.min().z - plane.max().z);
    EXPECT_GT(gap, 0.5F) << "wing tip at x " << plane.max().x << ", hangar wall at x " << hangar.min().x;
}

} // namespace
