/*
 * Runs the same tap-and-buy check for two stations, each in a freshly loaded Level1, so nothing
 * bought in one case carries into the next. A tap on the station's building must open its own
 * panel and leave the other station's closed. A tap on that panel's upgrade button must then raise
 * only its own station's level.
 */
#include "economy/panel/PanelUI.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using leveltest::At;
using leveltest::Object;

// The stations' panels are instances of one template; each must show and buy for its own station.
TEST(ScenarioLevel1Panels, EachStationsBuildingOpensItsOwnPanelWhichBuysItsLevels) {
    struct Case {
        const char* station;
        const char* other;
        const char* panel;
        const char* title;
        const char* product;
    };
    for (const Case& c : {Case{"Apron", "Hangar", "ApronPanel", "Apron Stands", "Refuelling and catering"},
                          Case{"Hangar", "Apron", "HangarPanel", "Hangar", "Repairs"}}) {
        SCOPED_TRACE(c.station);
        engine::LogCapture log;
        testsupport::TestWorld tw = leveltest::LevelWorld();
        ASSERT_TRUE(tw.LoadScene("Level1"));
        tw.StepSeconds(0.5);
        SaveData::SetMoney(1000.0F);
        auto& station = At<Workstation>(tw, c.station);
        auto& other = At<Workstation>(tw, c.other);
        // Both levels are read before any tap, so the checks below compare against the scene's own
        // starting levels and assume no fixed number.
        const int level = station.currentLevel();
        const int otherLevel = other.currentLevel();

        const std::string panel = c.panel;
        leveltest::Tap(tw,
                       leveltest::ScreenPointOfBody(tw, Object(tw, std::string(c.station) + "/Building")));
        ASSERT_TRUE(At<PanelUI>(tw, panel).isActive) << "the building's tap opened its panel";
        EXPECT_FALSE(At<PanelUI>(tw, std::string(c.other) + "Panel").isActive);
        // Half a second passes before the texts are read and the upgrade button is tapped, which
        // gives the opened panel time to settle.
        tw.StepSeconds(0.5);
        EXPECT_EQ(At<engine::Text>(tw, panel + "/Root/Title").text, c.title);
        EXPECT_EQ(At<engine::Text>(tw, panel + "/Root/Product").text, c.product);
        leveltest::Tap(tw, leveltest::ScreenPointOfElement(tw, panel + "/Root/UpgradeButton"));
        EXPECT_EQ(station.currentLevel(), level + 1);
        EXPECT_EQ(other.currentLevel(), otherLevel);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    }
}

} // namespace
