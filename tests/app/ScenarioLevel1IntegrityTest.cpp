#include "airside/service/LuggageCar.h"
#include "airside/service/LuggageControl.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "economy/panel/PanelUI.h"
#include "economy/panel/WorkstationUpgradePanelUI.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTask.h"
#include "economy/tasks/MiniTaskSO.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/SideUpgradeCompleter.h"
#include "economy/tasks/StageSystem.h"
#include "economy/tasks/WorkstationUnlockedCompleter.h"
#include "economy/tasks/WorkstationUpgradeCompleter.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineTrigger.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The shipped level as a whole: everything authored in it can be reached and finished.
namespace {

using leveltest::LevelWorld;
using leveltest::ScreenPointOfWorld;
using leveltest::Tap;
using testsupport::TestWorld;

// Keys the game's own code reports progress for, whatever the level holds.
const std::set<std::string> kReportedByTheGame = {"EarnMoney", "GetMoney", "ConductBusTrip"};

class ScenarioLevel1Integrity : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.Step();
    }

    std::vector<Workstation*> Stations() { return tw->FindObjectsOfType<Workstation>(true); }

    engine::LogCapture log;
    TestWorld tw = LevelWorld();
};

TEST_F(ScenarioLevel1Integrity, TheLevelLoadsWithoutAWarning) {
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// Every task of every chapter has a source of progress that can take it to its target.
TEST_F(ScenarioLevel1Integrity, EveryAuthoredTaskCanComplete) {
    const auto upgraders = tw->FindObjectsOfType<WorkstationUpgradeCompleter>(true);
    const auto sideCompleters = tw->FindObjectsOfType<SideUpgradeCompleter>(true);
    const auto unlockers = tw->FindObjectsOfType<WorkstationUnlockedCompleter>(true);
    const auto& upgrades = SideUpgradeSystem::Instance()->sideUpgrades;
    const auto& chapters = MultiMiniTaskSystem::Instance()->chapters;
    const std::vector<Workstation*> stations = Stations();
    ASSERT_FALSE(chapters.empty());
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        for (const MiniTask& task : chapters[c].miniTasks) {
            ASSERT_NE(task.miniTaskSO, nullptr) << "chapter " << c;
            const MiniTaskSO& asset = *task.miniTaskSO;
            SCOPED_TRACE("chapter " + std::to_string(c) + ", " + asset.taskName);
            EXPECT_GT(asset.count, 0);
            if (kReportedByTheGame.contains(asset.taskName)) {
                continue;
            }
            const auto station = std::ranges::find_if(
                stations, [&asset](const Workstation* s) { return s->taskName == asset.taskName; });
            if (station != stations.end()) {
                EXPECT_LE(asset.count, (*station)->MaxLevel()) << "a level the station has";
                EXPECT_TRUE(std::ranges::any_of(upgraders, [&](const WorkstationUpgradeCompleter* u) {
                    return u->taskName == asset.taskName && u->airport.Get() == *station;
                })) << "levels bought before the task was offered count";
                continue;
            }
            const auto side = std::ranges::find_if(sideCompleters, [&asset](const SideUpgradeCompleter* s) {
                return s->taskName == asset.taskName && s->miniTaskSO == &asset;
            });
            if (side != sideCompleters.end()) {
                EXPECT_LT(static_cast<std::size_t>((*side)->sideUpgradeIndex), upgrades.size());
                EXPECT_TRUE(asset.isSideUpgradeRelated) << "its jump button opens the upgrades";
                continue;
            }
            EXPECT_TRUE(std::ranges::any_of(unlockers, [&asset](const WorkstationUnlockedCompleter* u) {
                return u->miniTaskSO == &asset;
            })) << "nothing reports progress for this task";
        }
    }
}

// Stage n runs chapter n: one stage per chapter, each counting exactly its chapter's tasks.
TEST_F(ScenarioLevel1Integrity, EveryStageMatchesItsChapter) {
    const auto& stages = StageSystem::Instance()->stages;
    const auto& chapters = MultiMiniTaskSystem::Instance()->chapters;
    ASSERT_EQ(stages.size(), chapters.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& parts = stages[i].taskChapterPartCounts;
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), stages[i].taskCount) << "stage " << i;
        EXPECT_EQ(static_cast<std::size_t>(stages[i].taskCount), chapters[i].miniTasks.size())
            << "stage " << i;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            EXPECT_NE(stages[i].rewards[p], nullptr) << "stage " << i << " part " << p << " has a prize";
        }
    }
}

// The stations can earn every star the thresholds ask for, and the top bar's last level is reachable.
TEST_F(ScenarioLevel1Integrity, EveryStarThresholdIsReachableWithTheStationsStars) {
    int earnable = 0;
    for (const Workstation* station : Stations()) {
        earnable += static_cast<int>(station->economyConfig->LevelRanges.size());
    }
    const auto& thresholds = StarSystem::Instance()->levelStarCounts;
    ASSERT_FALSE(thresholds.empty());
    EXPECT_TRUE(std::ranges::is_sorted(thresholds));
    EXPECT_LE(thresholds.back(), earnable);
}

// Every spot of a station opens during play (one at the start, one per star but the last), so a
// restart shows none that play did not; the panel shows one star per range. A station still to be bought
// counts the spots it will open.
TEST_F(ScenarioLevel1Integrity, EachStationsSpotsFitItsRanges) {
    for (const Workstation* station : Stations()) {
        SCOPED_TRACE(station->sceneObject().name());
        const auto ranges = static_cast<int>(station->economyConfig->LevelRanges.size());
        std::vector<ReservationSpot*> found;
        station->reservationSpotHandler->sceneObject().GetComponentsInChildren(found, true);
        const auto spots = static_cast<int>(found.size());
        EXPECT_GE(spots, 1);
        EXPECT_LE(spots, ranges);
        const auto* panel = dynamic_cast<const WorkstationUpgradePanelUI*>(station->currentPanel.Get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(static_cast<int>(panel->stars.size()), ranges);
    }
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every asset of the economy's folders is named by the level or by another asset it names.
// Every stand with a luggage service has a path along which its car reaches the aircraft and comes home
// again, each end calling that service; a missing or misdirected trigger would leave the car stranded.
TEST_F(ScenarioLevel1Integrity, EveryLuggagePathCallsItsServiceAtTheAircraftAndBackHome) {
    int served = 0;
    for (const ReservationSpotVehicle* stand : tw->FindObjectsOfType<ReservationSpotVehicle>(true)) {
        const LuggageControl* service = stand->luggageControl.Get();
        if (!service) {
            continue;
        }
        ++served;
        SCOPED_TRACE(stand->sceneObject().Path());
        const engine::SplinePath* path = stand->luggageSpline.Get();
        ASSERT_TRUE(path);
        const auto callsService = [&](const engine::SplineTrigger& trigger, const std::string& operation,
                                      engine::SplineTriggerDirection direction) {
            return trigger.enabled && trigger.receiver.Get() == &service->sceneObject() &&
                   trigger.component == "LuggageControl" && trigger.operation == operation &&
                   trigger.direction == direction;
        };
        const auto& triggers = path->triggers();
        const auto atAircraft = std::find_if(triggers.begin(), triggers.end(), [&](const auto& trigger) {
            return callsService(trigger, "OnArrivedAtLuggagePoint", engine::SplineTriggerDirection::Forward);
        });
        const auto home = std::find_if(triggers.begin(), triggers.end(), [&](const auto& trigger) {
            return callsService(trigger, "OnArrivedEnd", engine::SplineTriggerDirection::Backward);
        });
        ASSERT_NE(atAircraft, triggers.end());
        ASSERT_NE(home, triggers.end());
        EXPECT_LT(home->percent, atAircraft->percent);
        EXPECT_TRUE(service->luggageCar.Get());
    }
    EXPECT_EQ(served, 3) << "the apron's three stands";
}

TEST(ScenarioLevel1Content, EveryEconomyAssetIsUsed) {
    const std::filesystem::path content = testsupport::ContentDir();
    std::string users = ReadText(content / "scenes" / "Level1.json");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "assets")) {
        if (entry.path().extension() == ".json") {
            users += ReadText(entry.path());
        }
    }
    for (const char* folder : {"tasks", "rewards"}) {
        for (const auto& entry : std::filesystem::directory_iterator(content / "assets" / folder)) {
            const nlohmann::json asset = nlohmann::json::parse(ReadText(entry.path()));
            const std::string id = asset.at("id");
            EXPECT_NE(users.find("\"@" + id + "\""), std::string::npos)
                << entry.path().filename() << " is unused";
        }
    }
}

struct CsvUpgrade {
    std::string name;
    std::string description;
    float price;
};

// The menu's side upgrades are the designer's table: the level lists the same names, texts and prices,
// in the same order, as the table read by the side-upgrade loader.
TEST(ScenarioLevel1Content, TheSideUpgradesAreTheDesignersTable) {
    std::vector<CsvUpgrade> table;
    {
        TestWorld scratch = LevelWorld();
        auto* loader = scratch->CreateObject("Loader").AddComponent<SideUpgradeSystem>();
        loader->LoadSideUpgradesFromCSV("assets/economy/SideUpgrades.csv");
        for (const SideUpgrade& upgrade : loader->sideUpgrades) {
            table.push_back({upgrade.upgradeName, upgrade.description, upgrade.upgradePrice});
        }
    }
    ASSERT_FALSE(table.empty());
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    const auto& level = SideUpgradeSystem::Instance()->sideUpgrades;
    ASSERT_EQ(level.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(level[i].upgradeName, table[i].name) << i;
        EXPECT_EQ(level[i].description, table[i].description) << i;
        EXPECT_FLOAT_EQ(level[i].upgradePrice, table[i].price) << i;
        EXPECT_GT(level[i].onPurchase.PersistentCount(), 0U) << level[i].upgradeName << " does something";
    }
}

// Every panel of the level closes when the player taps the ground beside it.
TEST_F(ScenarioLevel1Integrity, EveryPanelClosesOnATapElsewhere) {
    std::vector<PanelUI*> panels;
    for (engine::SceneObject* object : tw->FindObjectsWithTag("Panel")) {
        if (auto* panel = object->GetComponent<PanelUI>()) {
            panels.push_back(panel);
        }
    }
    ASSERT_GE(panels.size(), 2U);
    for (PanelUI* panel : panels) {
        SCOPED_TRACE(panel->sceneObject().name());
        panel->ShowPanel();
        tw.StepSeconds(0.5);
        ASSERT_TRUE(panel->isActive);
        Tap(tw, ScreenPointOfWorld(tw, glm::vec3(-6.0F, 0.0F, 4.0F)));
        tw.StepSeconds(0.5);
        EXPECT_FALSE(panel->isActive);
        EXPECT_FALSE(panel->panel->activeSelf());
    }
}

} // namespace
