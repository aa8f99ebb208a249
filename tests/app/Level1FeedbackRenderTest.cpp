#include "airside/aircraft/Aircraft.h"
#include "airside/service/Marshaller.h"
#include "airside/spawn/Spawner.h"
#include "economy/panel/ButtonHandlerWorkstation.h"
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/app/FramePixels.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using leveltest::At;
using leveltest::Object;
using leveltest::ScreenPointOfBody;
using leveltest::StepUntil;
using leveltest::Tap;
using pixeltest::ChannelDistance;
using pixeltest::Hex;
using pixeltest::RgbAt;
using testsupport::TestWorld;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// The first airport drawn by OpenGL into a portrait screen without a display.
class DrawnLevel {
public:
    bool Open(std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        context_ = engine::GlContext::Create({}, error);
        if (!context_) {
            return false;
        }
        std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(error);
        if (!renderer) {
            return false;
        }
        gl_ = renderer.get();
        testsupport::TestWorldOptions options;
        options.contentDir = testsupport::ContentDir();
        tw_ = std::make_unique<TestWorld>(options);
        render_ = (*tw_)->GetSystem<engine::RenderSystem>();
        render_->SetRenderer(std::move(renderer));
        // Software GL draws slowly: only the frames the test looks at are drawn.
        render_->SetDrawing(false);
        engine::Screen::Set(tw_->world(), {kWidth, kHeight, 96.0F, 60.0});
        if (!tw_->LoadScene("Level1")) {
            error = "Level1 did not load";
            return false;
        }
        // Only the calls of the test bring aircraft to the apron.
        At<Marshaller>(*tw_, "Apron/Marshaller").sceneObject().SetActive(false);
        tw_->Step(2);
        return true;
    }

    TestWorld& tw() { return *tw_; }

    // The frame as it is drawn after one more step.
    engine::FrameImage Frame() {
        render_->SetDrawing(true);
        tw_->Step();
        render_->SetDrawing(false);
        return gl_->ReadFrame();
    }

private:
    std::unique_ptr<engine::GlContext> context_;
    engine::GlRenderer* gl_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
    std::unique_ptr<TestWorld> tw_;
};

#define OPEN_LEVEL(level)                                                                                    \
    DrawnLevel level;                                                                                        \
    if (std::string error; !(level).Open(error)) {                                                           \
        GTEST_SKIP() << "no OpenGL level: " << error;                                                        \
    }

// Where an element shows on the screen: its rectangle in pixels on a screen-space canvas, the bounds
// of its corners seen through the main camera on a canvas in the world.
engine::Rect ScreenRect(TestWorld& tw, engine::RectTransform& rect) {
    const auto* canvas = rect.sceneObject().GetComponentInParent<engine::Canvas>(true);
    if (!canvas || canvas->isScreenSpace()) {
        return rect.WorldRect();
    }
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : rect.WorldCorners()) {
        const glm::vec2 point = leveltest::ScreenPointOfWorld(tw, corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return engine::Rect::MinMax(low, high);
}

// How many pixels of the rectangle lie within tolerance of the colour.
int CountNear(const engine::FrameImage& frame, const engine::Rect& rect, unsigned colour, int tolerance) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.max().y); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.max().x); ++x) {
            const bool inside = x >= 0 && y >= 0 && x < frame.width && y < frame.height;
            count += inside && ChannelDistance(frame.At(x, y) >> 8U, colour) <= tolerance ? 1 : 0;
        }
    }
    return count;
}

engine::SceneObject& BarPart(Aircraft& aircraft, std::string_view part) {
    engine::Transform* found = aircraft.transform().Find("BarAnchor/Bar/Slider/" + std::string(part));
    if (!found) {
        ADD_FAILURE() << "no bar part " << part;
        throw std::runtime_error(std::string(part));
    }
    return found->Owner();
}

unsigned ImageColour(engine::SceneObject& object) {
    return Hex(object.GetComponent<engine::Image>()->color);
}

// An aircraft called to a free apron stand, served until done says so.
Aircraft* ServedApronAircraft(TestWorld& tw, const std::function<bool(Aircraft&)>& done) {
    Aircraft* aircraft = tw->FindObjectOfType<Spawner>()->SpawnAircraftApron();
    if (!aircraft) {
        ADD_FAILURE() << "no apron aircraft came";
        return nullptr;
    }
    const engine::Ref<Aircraft> called(*aircraft);
    EXPECT_TRUE(StepUntil(
        tw, [&] { return called && done(*called); }, 90.0));
    return called.Get();
}

// The sign's own colour beside its label, where neither text nor icon lies.
glm::vec2 SignSample(const engine::Rect& sign) {
    return {sign.x + sign.width * 0.93F, sign.center().y};
}

// An aircraft being served shows its bar over it at phone size, filled as far as the step has run: the
// fill's colour on the left of the track, the track's dark back on the right.
TEST(RenderLevel1Feedback, AServedAircraftShowsItsBarPartFilled) {
    OPEN_LEVEL(level);
    TestWorld& tw = level.tw();
    Aircraft* aircraft = ServedApronAircraft(tw, [](Aircraft& plane) {
        const auto* slider =
            plane.transform().Find("BarAnchor/Bar/Slider")->Owner().GetComponent<engine::Slider>();
        return slider->value() > 0.4F && slider->value() < 0.6F;
    });
    ASSERT_NE(aircraft, nullptr);
    const engine::FrameImage frame = level.Frame();
    auto& fill = *BarPart(*aircraft, "Fill Area/Fill").GetComponent<engine::RectTransform>();
    auto& track = *BarPart(*aircraft, "Fill Area").GetComponent<engine::RectTransform>();
    const engine::Rect filled = ScreenRect(tw, fill);
    const engine::Rect whole = ScreenRect(tw, track);
    EXPECT_GT(whole.width, kWidth * 0.12F) << "readable on a phone";
    EXPECT_NEAR(filled.width / whole.width, 0.5F, 0.15F);
    const glm::vec2 fillPoint = filled.center();
    const glm::vec2 emptyPoint{whole.max().x - whole.width * 0.15F, whole.center().y};
    EXPECT_LE(ChannelDistance(RgbAt(frame, fillPoint), ImageColour(fill.sceneObject())), 10)
        << "fill " << std::hex << RgbAt(frame, fillPoint);
    EXPECT_LE(ChannelDistance(RgbAt(frame, emptyPoint), ImageColour(BarPart(*aircraft, "Background"))), 30)
        << "empty part " << std::hex << RgbAt(frame, emptyPoint);
}

// A served aircraft shows the green ready sign that asks for a tap; with its station's vault full it
// shows the red vault-full sign instead.
TEST(RenderLevel1Feedback, AReadyAircraftShowsTheReadySignAndAFullVaultTheVaultFullSign) {
    OPEN_LEVEL(level);
    TestWorld& tw = level.tw();
    Aircraft* aircraft = ServedApronAircraft(
        tw, [](Aircraft& plane) { return plane.currentAircraftState == AircraftState::Ready; });
    ASSERT_NE(aircraft, nullptr);
    tw.StepSeconds(0.3);
    engine::SceneObject& ready = BarPart(*aircraft, "Ready");
    engine::SceneObject& full = BarPart(*aircraft, "VaultFull");
    engine::FrameImage frame = level.Frame();
    const glm::vec2 readyPoint = SignSample(ScreenRect(tw, *ready.GetComponent<engine::RectTransform>()));
    EXPECT_LE(ChannelDistance(RgbAt(frame, readyPoint), ImageColour(ready)), 10)
        << "ready " << std::hex << RgbAt(frame, readyPoint);

    auto& station = At<Workstation>(tw, "Apron");
    auto& vault = At<Vault>(tw, "Apron/Vault");
    while (!vault.CheckIsMaxed()) {
        station.IncreaseMoney();
    }
    tw.StepSeconds(0.3);
    frame = level.Frame();
    const glm::vec2 fullPoint = SignSample(ScreenRect(tw, *full.GetComponent<engine::RectTransform>()));
    EXPECT_LE(ChannelDistance(RgbAt(frame, fullPoint), ImageColour(full)), 10)
        << "vault full " << std::hex << RgbAt(frame, fullPoint);
    EXPECT_GT(ChannelDistance(RgbAt(frame, readyPoint), ImageColour(ready)), 60) << "the ready sign is gone";
}

engine::Rect UpgradeButtonRect(TestWorld& tw) {
    return ScreenRect(tw, At<engine::RectTransform>(tw, "ApronPanel/Root/UpgradeButton"));
}

// The price's pixels, in its own colour, inside the button's middle band where it rests.
int PricePixels(const engine::FrameImage& frame, TestWorld& tw, unsigned colour) {
    const engine::Rect button = UpgradeButtonRect(tw);
    const engine::Rect band{button.x, button.y + button.height * 0.25F, button.width, button.height * 0.5F};
    return CountNear(frame, band, colour, 40);
}

void OpenApronPanel(TestWorld& tw) {
    Tap(tw, ScreenPointOfBody(tw, Object(tw, "Apron/Building")));
    ASSERT_TRUE(At<PanelUI>(tw, "ApronPanel").isActive);
    tw.StepSeconds(0.5);
}

// Holding the upgrade button buys levels while it looks pressed; released, its price is back where it
// rests, drawn as before the hold, also after the panel was closed under the finger and opened again.
TEST(RenderLevel1Feedback, TheUpgradeButtonIsAtRestAfterAHold) {
    OPEN_LEVEL(level);
    TestWorld& tw = level.tw();
    SaveData::SetMoney(100'000.0F);
    OpenApronPanel(tw);
    const auto& handler = At<ButtonHandlerWorkstation>(tw, "ApronPanel/Root/UpgradeButton");
    const unsigned white = Hex(handler.costColor);
    const int pricedBefore = PricePixels(level.Frame(), tw, white);
    ASSERT_GT(pricedBefore, 30) << "the price is written on the button";

    auto* input = tw->GetSystem<engine::InputSystem>();
    const glm::vec2 centre = UpgradeButtonRect(tw).center();
    const int levelBefore = At<Workstation>(tw, "Apron").currentLevel();
    input->PressFinger(0, centre);
    tw.StepSeconds(1.0);
    EXPECT_GT(At<Workstation>(tw, "Apron").currentLevel(), levelBefore + 1) << "the hold bought levels";
    input->ReleaseFinger(0, centre);
    tw.StepSeconds(0.2);
    const int pricedAfter = PricePixels(level.Frame(), tw, white);
    EXPECT_NEAR(pricedAfter, pricedBefore, pricedBefore / 4) << "the price rests in the button's middle";

    input->PressFinger(0, centre);
    tw.StepSeconds(0.8);
    // A second finger taps the building, which closes the panel under the holding one.
    input->Tap(ScreenPointOfBody(tw, Object(tw, "Apron/Building")), 1);
    tw.Step(3);
    input->ReleaseFinger(0, centre);
    tw.StepSeconds(0.5);
    OpenApronPanel(tw);
    EXPECT_NEAR(PricePixels(level.Frame(), tw, white), pricedBefore, pricedBefore / 4)
        << "reopened after a hold it closed under the finger";
}

// While the next level costs more than the player has, the button is grey and its price in another
// colour; as soon as the money covers it, it is green with a white price again.
TEST(RenderLevel1Feedback, TheUpgradeButtonLooksDisabledWhileUnaffordable) {
    OPEN_LEVEL(level);
    TestWorld& tw = level.tw();
    SaveData::SetMoney(0.0F);
    OpenApronPanel(tw);
    const auto& handler = At<ButtonHandlerWorkstation>(tw, "ApronPanel/Root/UpgradeButton");
    const auto& button = At<engine::Button>(tw, "ApronPanel/Root/UpgradeButton");
    const engine::Rect rect = UpgradeButtonRect(tw);
    // Along the top edge, above the price.
    const glm::vec2 face{rect.x + rect.width * 0.1F, rect.max().y - rect.height * 0.12F};
    engine::FrameImage frame = level.Frame();
    EXPECT_LE(ChannelDistance(RgbAt(frame, face), Hex(button.colors.disabledColor)), 10)
        << "grey " << std::hex << RgbAt(frame, face);
    EXPECT_GT(PricePixels(frame, tw, Hex(handler.costDisabledColor)), 30)
        << "the price in its disabled colour";
    const int whiteWhileDisabled = PricePixels(frame, tw, Hex(handler.costColor));

    SaveData::SetMoney(handler.cost);
    frame = level.Frame();
    EXPECT_LE(ChannelDistance(RgbAt(frame, face), Hex(button.colors.normalColor)), 10)
        << "green " << std::hex << RgbAt(frame, face);
    const int whiteWhileAffordable = PricePixels(frame, tw, Hex(handler.costColor));
    EXPECT_GT(whiteWhileAffordable, 30) << "a white price";
    EXPECT_LT(whiteWhileDisabled, whiteWhileAffordable / 5) << "no white price while it cannot be paid";
}

} // namespace
