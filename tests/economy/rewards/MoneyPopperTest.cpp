/*
 * Checks the bursts of icons that fly from a source to a currency counter. MoneyPopper::Spawn
 * places the pops at once; as frames are stepped they grow, scatter, fly to their target and hand
 * their share of the value to the counter on landing. RecordingDisplay notes the credits it
 * receives, while MoneyDisplay passes them on to the saved balance. The fixture has to exist
 * before Spawn is called, and landed pops stay in its list, inactive, where their final position
 * can be read and later bursts can reuse them.
 */
#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/MoneyDisplay.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/economy/rewards/PopperFixture.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

using poppertest::PopperFixture;
using poppertest::RecordingDisplay;

constexpr float kTolerance = 1e-3F;

void ExpectAt(const engine::SceneObject& pop, const glm::vec3& expected) {
    const glm::vec3 position = pop.transform().position();
    EXPECT_NEAR(position.x, expected.x, kTolerance);
    EXPECT_NEAR(position.y, expected.y, kTolerance);
    EXPECT_NEAR(position.z, expected.z, kTolerance);
}

// Every pop starts at once: growing and scattering take 0.5 s, the flight to the counter another 0.5 s.
PopSettings WithoutDelay(int count, float value) {
    PopSettings settings = PopperFixture::Settings(count, value);
    // This removes only the wait of up to half a second; a nonzero interval would still delay the
    // pops, as the interval test below shows.
    settings.hasInterval = false;
    return settings;
}

TEST(MoneyPopper, SplitsTheBurstEquallyAndCreditsEachShareAsItsPopLands) {
    struct Case {
        int count;
        float value;
        float share;
        std::size_t credits;
    };
    // The share is value / count, so 38 over 10 pops gives 3.8 each. A zero or negative count
    // makes no pops and credits nothing.
    const Case cases[] = {{10, 38.0F, 3.8F, 10}, {1, 5.0F, 5.0F, 1}, {5, 100.0F, 20.0F, 5},
                          {4, 10.0F, 2.5F, 4},   {0, 7.0F, 0.0F, 0}, {-3, 7.0F, 0.0F, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pops of " << c.value);
        PopperFixture f;
        auto& counter = f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
        MoneyPopper::Spawn("Money", WithoutDelay(c.count, c.value));
        // Counted before any frame has run: the pops exist as soon as Spawn returns.
        EXPECT_EQ(f.ActivePops().size(), c.credits);
        // A pop lands after 1.0 s. At 60 frames a second, 59 frames are about 0.98 s, just short
        // of it, and two more bring the clock to about 1.02 s.
        f.tw.Step(59);
        EXPECT_TRUE(counter.credited.empty());
        f.tw.Step(2);
        ASSERT_EQ(counter.credited.size(), c.credits);
        for (const float credit : counter.credited) {
            EXPECT_FLOAT_EQ(credit, c.share);
        }
        EXPECT_TRUE(f.ActivePops().empty());
    }
}

TEST(MoneyPopper, MoneyReachesTheBalanceOnlyAsThePopsLandAndTheIconBumpsForEach) {
    // Declared before the fixture, so it outlives the listener that holds a reference to it.
    std::vector<float> balances;
    PopperFixture f;
    // Set before the listener is registered, so this reset is not among the ten recorded balances.
    SaveData::SetMoney(0.0F);
    engine::SceneObject& listener = f.tw->CreateObject("Listener");
    VelmoraGame::EventSystem::EventManager::StartListening(
        "OnMoneyChanged", engine::Listener<float>::Function(
                              [&balances](float money) { balances.push_back(money); }, &listener));
    auto& counter = f.AddCounter<MoneyDisplay>("Money", {1000.0F, 2300.0F}, "OnMoneyChanged");
    f.tw.Step();
    MoneyPopper::Spawn("Money", PopperFixture::Settings(10, 38.0F));
    float largestIconScale = 0.0F;
    bool sawPartialBalance = false;
    for (int frame = 0; frame < 120; ++frame) {
        f.tw.Step();
        largestIconScale = std::max(largestIconScale, counter.icon->transform().localScale().x);
        // The upper bound sits just under 38 so that rounding in the sum of ten shares is not
        // taken for a partial balance; after nine pops it is 34.2.
        sawPartialBalance = sawPartialBalance || (SaveData::Money() > 0.0F && SaveData::Money() < 37.9F);
    }
    EXPECT_TRUE(sawPartialBalance);
    EXPECT_NEAR(SaveData::Money(), 38.0F, 1e-4F);
    ASSERT_EQ(balances.size(), 10U);
    for (std::size_t i = 0; i < balances.size(); ++i) {
        // Each landing raises one event with the running total: 3.8, 7.6, 11.4 and so on.
        EXPECT_NEAR(balances[i], 3.8F * static_cast<float>(i + 1), 1e-4F);
    }
    EXPECT_GT(largestIconScale, 1.05F);
    // Half a second more lets the last bump settle back to the icon's normal scale.
    f.tw.Step(30);
    EXPECT_FLOAT_EQ(counter.icon->transform().localScale().x, 1.0F);
    EXPECT_EQ(counter.valueField->text, "38");
}

TEST(MoneyPopper, WithoutACounterThePopsFlyToTheTopRightCornerAndCreditNothing) {
    PopperFixture f;
    const float before = SaveData::Money();
    MoneyPopper::Spawn("Money", WithoutDelay(3, 30.0F));
    f.tw.StepSeconds(1.1);
    ASSERT_EQ(f.Pops().size(), 3U);
    for (const engine::SceneObject* pop : f.Pops()) {
        EXPECT_FALSE(pop->activeSelf());
        // The layer measures 1125 by 2436, so this is its top right corner. The pop is inactive
        // but keeps the position where it landed.
        ExpectAt(*pop, {1125.0F, 2436.0F, 0.0F});
    }
    EXPECT_FLOAT_EQ(SaveData::Money(), before);
}

TEST(MoneyPopper, ThePopsStartFromTheSourceInScreenSpace) {
    struct Case {
        const char* name;
        glm::vec3 source;
        bool uiSpace;
        glm::vec3 start;
    };
    // A zero source means "not given" only in world space, where it yields the layer's centre,
    // 1125 / 2 and 2436 / 2. In UI space zero is a real point, the corner. The last world point
    // lies straight ahead of a camera at the origin, so it also projects to the centre.
    const Case cases[] = {
        {"zero world source: the layer centre", {0.0F, 0.0F, 0.0F}, false, {562.5F, 1218.0F, 0.0F}},
        {"a screen point as it is, flat", {100.0F, 200.0F, 50.0F}, true, {100.0F, 200.0F, 0.0F}},
        {"zero screen point: the corner", {0.0F, 0.0F, 0.0F}, true, {0.0F, 0.0F, 0.0F}},
        {"a world point through the main camera", {0.0F, 0.0F, 10.0F}, false, {562.5F, 1218.0F, 0.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopperFixture f;
        engine::SceneObject& eye = f.tw->CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        // These two take the first places in the list, which is why the Gem pop under test is at
        // index 2.
        MoneyPopper::Spawn("Money", WithoutDelay(2, 2.0F));
        MoneyPopper::Spawn("Gem", [&] {
            PopSettings settings = WithoutDelay(1, 1.0F);
            settings.source = c.source;
            settings.uiSpace = c.uiSpace;
            return settings;
        }());
        ASSERT_EQ(f.Pops().size(), 3U);
        ExpectAt(*f.Pops()[2], c.start);
    }
}

TEST(MoneyPopper, AWorldSourceFollowsTheMainCameraAndFallsBackToTheCentreWithoutOne) {
    PopperFixture f;
    engine::SceneObject& eye = f.tw->CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0F, 30.0F, -30.0F});
    eye.transform().SetEulerAngles({45.0F, 0.0F, 0.0F});
    const engine::Camera& camera = *eye.AddComponent<engine::Camera>();
    PopSettings settings = WithoutDelay(1, 1.0F);
    settings.source = {4.0F, 0.0F, 2.0F};
    MoneyPopper::Spawn("Money", settings);
    glm::vec3 expected = camera.WorldToScreenPoint(settings.source);
    // The pops lie flat on their layer, so the depth of the projected point is dropped.
    expected.z = 0.0F;
    ExpectAt(*f.Pops()[0], expected);
    // The first pop has to land here, so that the only active pop after the next Spawn belongs to
    // the second burst.
    f.tw.StepSeconds(1.1);

    engine::LogCapture log;
    f.tw->Destroy(eye);
    f.tw.Step();
    MoneyPopper::Spawn("Money", settings);
    ExpectAt(*f.ActivePops()[0], {562.5F, 1218.0F, 0.0F});
    EXPECT_TRUE(log.Contains("MoneyPopper :: no main camera"));
}

TEST(MoneyPopper, AGivenTargetIsWhereThePopsFlyAndTheCounterStillCredits) {
    PopperFixture f;
    auto& counter = f.AddCounter<RecordingDisplay>("Star", {900.0F, 2200.0F});
    PopSettings settings = WithoutDelay(2, 2.0F);
    // Overrides the place to fly to, not who is credited: the counter's icon is at 900, 2200, yet
    // the counter of that key still gets both shares.
    settings.target = {300.0F, 400.0F, 0.0F};
    MoneyPopper::Spawn("Star", settings);
    f.tw.StepSeconds(1.1);
    for (const engine::SceneObject* pop : f.Pops()) {
        ExpectAt(*pop, {300.0F, 400.0F, 0.0F});
    }
    EXPECT_EQ(counter.credited, (std::vector<float>{1.0F, 1.0F}));
}

// Counters of one key behave like a stack: the newest enabled one is both the target and the
// receiver, and disabling it hands the role back to the one before. A key without a counter gives
// null.
TEST(MoneyPopper, ThePopsFlyToTheIconOfTheLastEnabledCounterOfTheirKey) {
    PopperFixture f;
    auto& first = f.AddCounter<RecordingDisplay>("Money", {100.0F, 2300.0F});
    auto& second = f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
    auto& gems = f.AddCounter<RecordingDisplay>("Gem", {500.0F, 2300.0F});
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Money"), &second);
    MoneyPopper::Spawn("Money", WithoutDelay(1, 4.0F));
    f.tw.StepSeconds(1.1);
    ExpectAt(*f.Pops()[0], {1000.0F, 2300.0F, 0.0F});
    EXPECT_EQ(second.credited, (std::vector<float>{4.0F}));

    second.SetEnabled(false);
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Money"), &first);
    MoneyPopper::Spawn("Money", WithoutDelay(1, 6.0F));
    f.tw.StepSeconds(1.1);
    // Index 0 again, because the landed pop is reused for the second burst instead of a new one
    // being added.
    ExpectAt(*f.Pops()[0], {100.0F, 2300.0F, 0.0F});
    EXPECT_EQ(first.credited, (std::vector<float>{6.0F}));
    EXPECT_EQ(second.credited.size(), 1U);
    EXPECT_TRUE(gems.credited.empty());
    EXPECT_EQ(MoneyPopper::GetLastDisplay("Ticket"), nullptr);
}

TEST(MoneyPopper, AKeyOfNoKindShowsNothing) {
    PopperFixture f;
    // A counter for the key is not enough: no kind is called Energy, so nothing is shown and
    // nothing is credited. A null argument ends the same way.
    auto& counter = f.AddCounter<RecordingDisplay>("Energy", {100.0F, 100.0F});
    MoneyPopper::Spawn("Energy", WithoutDelay(5, 5.0F));
    MoneyPopper::Spawn(nullptr, WithoutDelay(5, 5.0F));
    f.tw.StepSeconds(1.5);
    EXPECT_TRUE(f.Pops().empty());
    EXPECT_TRUE(counter.credited.empty());
}

TEST(MoneyPopper, AKindCanBeGivenDirectly) {
    PopperFixture f;
    auto& counter = f.AddCounter<RecordingDisplay>("UpgradeCoin", {100.0F, 100.0F});
    // Passing the kind skips the lookup by key, but the pops still find the counter registered
    // under that kind's name.
    MoneyPopper::Spawn(&f.Kind("UpgradeCoin"), WithoutDelay(3, 3.0F));
    f.tw.StepSeconds(1.1);
    EXPECT_EQ(counter.credited, (std::vector<float>{1.0F, 1.0F, 1.0F}));
}

TEST(MoneyPopper, LandedPopsAreReusedAndGrowFromNothingAgain) {
    PopperFixture f;
    f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
    // The template's scale is the size a pop grows to, so a value other than 1 shows that it is
    // really used.
    f.popper.popTemplate->scale = glm::vec3(1.5F);
    MoneyPopper::Spawn("Money", WithoutDelay(4, 4.0F));
    f.tw.StepSeconds(1.1);
    const std::vector<engine::SceneObject*> firstPops = f.Pops();
    for (engine::SceneObject* pop : firstPops) {
        // Leaves a wrong scale on the landed pops, so the zero found after the next Spawn must
        // come from a reset.
        pop->transform().SetLocalScale(glm::vec3(7.0F));
    }
    MoneyPopper::Spawn("Money", WithoutDelay(4, 4.0F));
    // The same objects in the same order: four landed pops serve the four new ones.
    EXPECT_EQ(f.Pops(), firstPops);
    for (const engine::SceneObject* pop : f.Pops()) {
        EXPECT_TRUE(pop->activeSelf());
        EXPECT_EQ(pop->transform().localScale(), glm::vec3(0.0F));
    }
    // Growth is already complete at 0.3 s, before the flight to the counter begins.
    f.tw.StepSeconds(0.3);
    for (const engine::SceneObject* pop : f.Pops()) {
        EXPECT_NEAR(pop->transform().localScale().x, 1.5F, kTolerance);
    }
}

TEST(MoneyPopper, AnIntervalDelaysEveryPopAndWithoutOneTheyWaitUpToHalfASecond) {
    struct Case {
        bool hasInterval;
        float interval;
        double firstLandingNotBefore;
        double allLandedBy;
    };
    // A nonzero interval delays the whole burst by that amount whatever hasInterval says. With
    // hasInterval set and an interval of zero, pops wait up to 0.5 s, so landings fall between 1.0
    // and 1.5 s.
    const Case cases[] = {{false, 0.0F, 1.0, 1.0},
                          {false, 0.25F, 1.25, 1.25},
                          {true, 0.25F, 1.25, 1.25},
                          {true, 0.0F, 1.0, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasInterval << " " << c.interval);
        PopperFixture f;
        auto& counter = f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
        PopSettings settings = PopperFixture::Settings(20, 20.0F);
        settings.hasInterval = c.hasInterval;
        settings.interval = c.interval;
        MoneyPopper::Spawn("Money", settings);
        // Stops 0.02 s early, a little more than one frame, to show that nothing lands too soon.
        f.tw.StepSeconds(c.firstLandingNotBefore - 0.02);
        EXPECT_TRUE(counter.credited.empty());
        // Works from the clock's absolute time, so no frame may run before Spawn. In the last case
        // that is 1.5 - 0.98 + 0.02 = 0.54 s more.
        f.tw.StepSeconds(c.allLandedBy - f.tw->time().time() + 0.02);
        EXPECT_EQ(counter.credited.size(), 20U);
    }
}

TEST(MoneyPopper, APopShowsItsKindAndItsShareWhenTheKindHasText) {
    PopperFixture f;
    MoneyPopper::Spawn("Money", WithoutDelay(10, 38.0F));
    MoneyPopper::Spawn("Gem", WithoutDelay(1, 15400.0F));
    const std::vector<engine::SceneObject*> pops = f.Pops();
    ASSERT_EQ(pops.size(), 11U);
    const PopUI& money = *pops[0]->GetComponent<PopUI>();
    EXPECT_EQ(money.icon->sprite, "pop-Money");
    EXPECT_EQ(money.icon->GetComponent<engine::RectTransform>()->size(), glm::vec2(80.0F, 80.0F));
    // The share of 3.8 is shown rounded to a whole number, though the counter is credited the
    // exact amount.
    EXPECT_EQ(money.amountField->text, "4");
    // Index 10 is the first pop after the ten Money ones. Its kind has no text, so even a share of
    // 15400 leaves the field empty.
    const PopUI& gem = *pops[10]->GetComponent<PopUI>();
    EXPECT_EQ(gem.icon->sprite, "pop-Gem");
    EXPECT_EQ(gem.amountField->text, "");
}

TEST(MoneyPopper, EveryLandingPlaysThePopSound) {
    engine::LogCapture log;
    PopperFixture f;
    f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
    auto* audio = f.tw->CreateObject("Audio").AddComponent<AudioManager>();
    f.tw.Step();
    MoneyPopper::Spawn("Money", WithoutDelay(3, 3.0F));
    f.tw.StepSeconds(1.1);
    // With no sound registered each landing logs one miss, so the misses count the attempts to
    // play.
    EXPECT_EQ(log.Count("Sound Not Found"), 3U);
    audio->sfxSounds.emplace_back().name = "pop";
    log.Clear();
    MoneyPopper::Spawn("Money", WithoutDelay(3, 3.0F));
    f.tw.StepSeconds(1.1);
    EXPECT_EQ(log.Count("Sound Not Found"), 0U);
}

TEST(MoneyPopper, BringingForwardRaisesTheCounterCanvasForTwoAndAHalfSecondsOfRealTime) {
    PopperFixture f;
    auto& counter = f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
    f.tw.Step();
    engine::Canvas& canvas = *f.topBar.GetComponent<engine::Canvas>();
    EXPECT_EQ(counter.parentCanvas.Get(), &canvas);
    PopSettings settings = WithoutDelay(1, 1.0F);
    settings.bringForward = true;
    // At half speed game time and real time drift apart, so a period measured in game time would
    // last twice as many frames and fail the last check.
    f.tw->time().SetTimeScale(0.5F);
    MoneyPopper::Spawn("Money", settings);
    EXPECT_EQ(canvas.sortingOrder, 1000);
    f.tw.Step(60);
    // A second burst while raised keeps the order to come back to.
    MoneyPopper::Spawn("Money", settings);
    // The second burst starts the 2.5 s again: 145 frames after it are about 2.42 s, still raised,
    // and 155 are about 2.58 s. Counted from the first burst, the canvas would already be down.
    f.tw.Step(145);
    EXPECT_EQ(canvas.sortingOrder, 1000);
    f.tw.Step(10);
    // Back to the order from before the first burst. Had the second one saved the current order,
    // the canvas would stay at 1000.
    EXPECT_EQ(canvas.sortingOrder, 5);
}

TEST(MoneyPopper, MakesAScreenLayerAboveEverythingWhenNoneIsSet) {
    PopperFixture f;
    f.tw.Step();
    engine::RectTransform* layer = f.popper.moneyPopperParent.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sceneObject().name(), "MoneyPopperParent");
    const engine::Canvas* canvas = f.popper.popperParentCanvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(&canvas->sceneObject(), &layer->sceneObject());
    EXPECT_EQ(canvas->renderMode, engine::CanvasRenderMode::ScreenSpaceOverlay);
    // One below the 1000 that a raised counter canvas gets, so a counter brought forward is drawn
    // over the flying pops.
    EXPECT_EQ(canvas->sortingOrder, 999);
    const auto* scaler = layer->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1125.0F, 2436.0F));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5F);
}

TEST(MoneyPopper, OnAScreenOfAnotherSizeTheLayerIsMeasuredInScreenPixels) {
    PopperFixture f;
    engine::Screen::Set(f.tw.world(), {540, 1170, 160.0F, 60});
    f.tw.Step();
    // The size follows the real screen, not the 1125 by 2436 reference. Start and landing follow
    // from it: 540 / 2 and 1170 / 2 for the centre, the full size for the corner.
    EXPECT_EQ(f.popper.LayerSize(), glm::vec2(540.0F, 1170.0F));
    MoneyPopper::Spawn("Money", WithoutDelay(1, 1.0F));
    ExpectAt(*f.Pops()[0], {270.0F, 585.0F, 0.0F});
    f.tw.StepSeconds(1.1);
    ExpectAt(*f.Pops()[0], {540.0F, 1170.0F, 0.0F});
}

TEST(MoneyPopper, APopDestroyedInFlightIsNeverCredited) {
    PopperFixture f;
    auto& counter = f.AddCounter<RecordingDisplay>("Money", {1000.0F, 2300.0F});
    MoneyPopper::Spawn("Money", WithoutDelay(3, 3.0F));
    f.tw.StepSeconds(0.5);
    // Destroyed at 0.5 s, halfway to its landing, so only the other two shares arrive.
    f.tw->Destroy(*f.Pops()[1]);
    f.tw.StepSeconds(0.6);
    EXPECT_EQ(counter.credited.size(), 2U);
    MoneyPopper::Spawn("Money", WithoutDelay(3, 3.0F));
    f.tw.StepSeconds(1.1);
    // Two from the first burst plus all three of the second: the destroyed pop must not be handed
    // out again, and the burst still reaches its full count.
    EXPECT_EQ(counter.credited.size(), 5U);
}

TEST(MoneyPopper, WithoutAPopTemplateABurstIsLoggedAndShowsNothing) {
    engine::LogCapture log;
    PopperFixture f;
    // A missing template ends the burst before any pop is made; the log message is the only trace.
    f.popper.popTemplate = nullptr;
    MoneyPopper::Spawn("Money", WithoutDelay(3, 3.0F));
    EXPECT_TRUE(f.Pops().empty());
    EXPECT_TRUE(log.Contains("MoneyPopper :: no pop template"));
}

} // namespace
