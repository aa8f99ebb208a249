#include "economy/rewards/MoneyPopper.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::StepUntil;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Every kind of pop the game's code bursts is one the level's popper knows; an unknown key shows
// nothing and grants nothing.
TEST(ScenarioLevel1Stars, TheLevelsPopperKnowsEveryKindThatIsBurst) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    for (const char* key : {"Money", "Star", "Gem", "UpgradeCoin"}) {
        EXPECT_NE(MoneyPopper::Instance()->FindPopped(key), nullptr) << key;
    }
}

// A station bought up to its first star border: the star flies from the station to the top bar's
// counter, and only when it lands does it count into the airport's star total and the counter.
TEST(ScenarioLevel1Stars, AStationsStarFliesToTheTopBarAndCountsIntoTheAirportsTotal) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.StepSeconds(1.0);
    auto& apron = At<Workstation>(tw, "Apron");
    const auto& counter = At<engine::Text>(tw, "Hud/StarCounter/Value");
    const std::string before = counter.text;
    std::vector<float> totals;
    EventManager::StartListening("OnStarChanged", engine::Listener<float>::Function(
                                                      [&totals](float total) { totals.push_back(total); }));

    while (apron.star() == 0 && apron.currentLevel() < apron.MaxLevel()) {
        apron.AddLevel(true);
    }
    ASSERT_EQ(apron.star(), 1);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 0) << "still on its way";
    ASSERT_TRUE(StepUntil(
        tw, [] { return StarSystem::Instance()->GetStar() == 1; }, 5.0))
        << "the star reached the counter";
    EXPECT_EQ(totals, std::vector<float>{1.0F}) << "one change, to the new total";
    EXPECT_NE(counter.text, before) << "the counter shows the new total";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
