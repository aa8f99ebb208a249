/*
 * Runs pops through a loaded scene instead of a fixture built in code, from the spawn point in the
 * world to the text on the counter. TopBarScene loads the scene and steps once; the tests then
 * spawn pops, let time pass, and compare the saved totals with what the counters show.
 */
#include "economy/rewards/MoneyDisplay.h"
#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/StarDisplay.h"
#include "economy/stars/StarSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// The log capture is declared before the world so that errors raised while the scene loads are
// counted too. The options are built by a lambda that is called on the spot, because the world
// needs them in its constructor.
struct TopBarScene {
    engine::LogCapture log;
    TestWorld tw{[] {
        testsupport::TestWorldOptions options;
        options.contentDir = testsupport::FixturesDir() / "rewards";
        return options;
    }()};

    TopBarScene() {
        EXPECT_TRUE(tw.LoadScene("TopBar"));
        tw.Step();
    }
    // The path must exist and carry a T, as both lookups are dereferenced unchecked.
    template <class T>
    T& At(const char* path) {
        return *tw->scenes().activeScene().FindByPath(path)->GetComponent<T>();
    }
    std::vector<engine::SceneObject*> Pops() {
        std::vector<engine::SceneObject*> pops;
        for (engine::Transform* child :
             At<MoneyPopper>("MoneyPopper").moneyPopperParent->transform().children()) {
            pops.push_back(&child->Owner());
        }
        return pops;
    }
};

// Ten pops share the value of 100, so a balance of 5 ends at 105. They start where the camera
// projects the source onto the screen, and credit is given only as they land.
TEST(ScenarioTopBarPops, AVaultSizedBurstFromTheAirportLandsOnTheMoneyCounterAndIsCreditedThere) {
    TopBarScene s;
    EXPECT_EQ(s.log.CountLevel(engine::LogLevel::Error), 0U);
    // The counters come first in the scene and still find the scene's popper, not a new one.
    EXPECT_EQ(s.tw->FindObjectsOfType<MoneyPopper>(true).size(), 1U);
    SaveData::SetMoney(5.0F);
    auto& money = s.At<MoneyDisplay>("TopBar/MoneyCounter");
    EXPECT_EQ(money.valueField->text, "5");
    const engine::Camera* camera = engine::Camera::main(s.tw.world());
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0F);
    PopSettings settings;
    settings.count = 10;
    settings.value = 100.0F;
    settings.source = {3.0F, 0.0F, 4.0F};
    MoneyPopper::Spawn("Money", settings);
    const glm::vec3 start = camera->WorldToScreenPoint(settings.source);
    for (const engine::SceneObject* pop : s.Pops()) {
        EXPECT_NEAR(pop->transform().position().x, start.x, 1e-3F);
        EXPECT_NEAR(pop->transform().position().y, start.y, 1e-3F);
    }
    // After 0.9 s at least one pop is still on its way, so the total is short; by 1.6 s all of
    // them have landed.
    s.tw.StepSeconds(0.9);
    EXPECT_LT(SaveData::Money(), 105.0F);
    s.tw.StepSeconds(0.7);
    EXPECT_NEAR(SaveData::Money(), 105.0F, 1e-3F);
    EXPECT_EQ(money.valueField->text, "105");
    // Landed pops are switched off but stay under the parent, so they can still be counted and
    // their last position read.
    ASSERT_EQ(s.Pops().size(), 10U);
    for (const engine::SceneObject* pop : s.Pops()) {
        EXPECT_FALSE(pop->activeSelf());
        EXPECT_NEAR(pop->transform().position().x, 110.0F, 1e-3F);
        EXPECT_NEAR(pop->transform().position().y, 2326.0F, 1e-3F);
    }
}

// Each spawn brings one star. Three stars complete the first level, so the counter moves from "0 /
// 3" to "0 / 5" and the level from 1 to 2, with progress counted afresh inside the new level.
TEST(ScenarioTopBarPops, StarPopsRaiseTheStarTotalAndTheStarCounterFollows) {
    TopBarScene s;
    auto& counter = s.At<StarDisplay>("TopBar/StarCounter");
    EXPECT_EQ(counter.valueField->text, "0 / 3");
    EXPECT_EQ(counter.levelField->text, "1\n<size=25>lvl</size>");
    PopSettings star;
    star.source = {0.0F, 0.0F, 0.0F};
    star.scatterRange = 150.0F;
    for (int i = 0; i < 3; ++i) {
        MoneyPopper::Spawn("Star", star);
    }
    s.tw.StepSeconds(1.6);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 3);
    EXPECT_EQ(counter.valueField->text, "0 / 5");
    EXPECT_EQ(counter.levelField->text, "2\n<size=25>lvl</size>");
}

} // namespace
