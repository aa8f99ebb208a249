/*
 * Plays the station economy from end to end on the "economy" fixture, then restarts on the same
 * save directory and checks that everything is still there. Money flows from served customers into
 * the vault, through the collect button into the balance in small pops, and out again through the
 * held upgrade button, which raises the level and earns a star. Most of the expected numbers build
 * on the step before, so a changed price or reward shifts the later ones too. Taps go through
 * UiEventSystem at fixed screen points, and simulated time has to pass for pops and animations to
 * land.
 */
#include "airside/spots/ReservationSpot.h"
#include "economy/panel/ButtonHeld.h"
#include "economy/panel/WorkstationUpgradePanelUI.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTaskSO.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/vault/Vault.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Screen points of the fixture's controls (screen-space canvases laid out in pixels).
constexpr glm::vec2 kCollectButton{562.0F, 1400.0F};
// These points only fit the fixture's layout; moving a control there means changing its point
// here.
constexpr glm::vec2 kClaimButton{912.0F, 2000.0F};
constexpr glm::vec2 kUpgradeButton{562.0F, 450.0F};

// Both halves of the test pass the same saveDir, which is what makes the second world a restart of
// the first.
testsupport::TestWorldOptions AirportFixture(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "economy";
    options.saveDir = saveDir;
    return options;
}

template <class T>
T& At(TestWorld& tw, std::string_view path) {
    // Uses EXPECT_NE because the ASSERT macros can't be used in a function that returns a value.
    engine::SceneObject* object = tw->scenes().activeScene().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
}

int AvailableDesks(TestWorld& tw) {
    int available = 0;
    for (const char* desk : {"CheckIn/Desks/Desk0", "CheckIn/Desks/Desk1", "CheckIn/Desks/Desk2"}) {
        // The comparison adds 1 for an available desk and 0 for any other state.
        available += At<ReservationSpot>(tw, desk).currentState == ReservationSpotState::Available;
    }
    return available;
}

const MiniTaskSO& Task(TestWorld& tw, std::string_view id) {
    return *dynamic_cast<const MiniTaskSO*>(tw->assets().Find(id));
}

// Each credit of a balance, as the pops land.
struct MoneyLedger {
    // The differences between successive balances, in the order they came: 300 followed by 300.9
    // is stored as about 0.9.
    std::vector<float> credits;
    float last = 0.0F;

    // Takes the current balance as its starting point, so it must be called after the opening
    // money is set, or that sum would be counted as a credit. The listener captures this, so the
    // ledger has to stay at the same address while it can still be called.
    void Listen() {
        last = SaveData::Money();
        EventManager::StartListening("OnMoneyChanged", engine::Listener<float>::Function([this](float money) {
                                         credits.push_back(money - last);
                                         last = money;
                                     }));
    }
};

TEST(ScenarioEconomy, DepositCollectUpgradeEarnAStarAndFindItAllAfterARestart) {
    testsupport::TempDir saves;
    // Lives outside the block so that it outlasts the first world, whose events call into it.
    MoneyLedger ledger;
    {
        TestWorld tw(AirportFixture(saves.path()));
        SaveData::SetMoney(300.0F);
        ASSERT_TRUE(tw.LoadScene("Airport"));
        tw.Step();
        engine::UiEventSystem ui(tw.world());
        Workstation& station = At<Workstation>(tw, "CheckIn");
        Vault& vault = At<Vault>(tw, "CheckIn/Vault");
        ledger.Listen();

        // Three served customers fill the vault; the collect control appears with the vault's value.
        for (int i = 0; i < 3; ++i) {
            // Each customer pays 3, so three of them bring the vault to the 9 shown below.
            station.IncreaseMoney();
        }
        tw.StepSeconds(0.2);
        ASSERT_TRUE(vault.CheckIsMaxed());
        EXPECT_EQ(At<engine::Text>(tw, "Hud/CollectButton/Value").text, "9");
        EXPECT_NEAR(At<engine::Slider>(tw, "CheckIn/Vault/Bar/Fill").value(), 1.0F, 1e-5F);

        // Collecting empties the vault at once; the money arrives only as the ten pops land.
        EXPECT_TRUE(ui.Tap(kCollectButton));
        EXPECT_EQ(vault.GetCurrentCount(), 0);
        // An exact comparison works here because no pop has landed yet.
        EXPECT_EQ(SaveData::Money(), 300.0F);
        tw.StepSeconds(0.4);
        EXPECT_LT(SaveData::Money(), 309.0F);
        tw.StepSeconds(2.0);
        EXPECT_NEAR(SaveData::Money(), 309.0F, 1e-3F);
        // Ten equal pops share the 9 collected, 0.9 each. The count only holds here, before the
        // task reward and the purchases change the balance again.
        ASSERT_EQ(ledger.credits.size(), 10U);
        for (const float credit : ledger.credits) {
            EXPECT_NEAR(credit, 0.9F, 1e-4F);
        }
        // The task counts the money that was earned, 9, and not the balance of 309.
        EXPECT_EQ(Task(tw, "task-earn-money").currentCount, 9);

        // The completed task is claimed from its row; its reward flies in as five pops.
        tw.StepSeconds(2.0);
        EXPECT_TRUE(ui.Tap(kClaimButton));
        tw.StepSeconds(2.0);
        // The reward is worth 40: 309 + 40 = 349.
        EXPECT_NEAR(SaveData::Money(), 349.0F, 1e-3F);
        const auto& row = At<MultiMiniTaskUI>(tw, "Hud/TaskRow0");
        // Once claimed, the row holds the next task, the one about upgrades.
        ASSERT_TRUE(row.HasTask());
        EXPECT_EQ(row.miniTask->miniTaskSO->taskName, "UpgradeCheckIn");

        // A tap on the station opens its panel; holding the upgrade button buys until the money runs out.
        station.ClickWorkstation();
        tw.StepSeconds(0.3);
        EXPECT_EQ(At<engine::Text>(tw, "StationPanel/Root/UpgradeButton/Cost").text, "<sprite index=0>12");
        EXPECT_TRUE(ui.PointerDown(kUpgradeButton));
        // The press is still down and 0.55 seconds is just short of the first purchase, so the
        // level must not have moved.
        tw.StepSeconds(0.55);
        EXPECT_EQ(station.currentLevel(), 1) << "nothing repeats before 0.6 s";
        tw.StepSeconds(2.0);
        // Checked before PointerUp, which shows that the button let go by itself: the 35 left over
        // can't pay the next price of 81.
        EXPECT_FALSE(At<ButtonHeld>(tw, "StationPanel/Root/UpgradeButton").isButtonHeld);
        ui.PointerUp(kUpgradeButton);
        EXPECT_EQ(station.currentLevel(), 11);
        EXPECT_NEAR(SaveData::Money(), 35.0F, 1e-3F) << "ten pops of 0.9 add up in single precision";
        EXPECT_EQ(At<engine::Text>(tw, "StationPanel/Root/Level").text, "Level 11");
        EXPECT_EQ(At<engine::Text>(tw, "StationPanel/Root/UpgradeButton/Cost").text, "<sprite index=0>81");

        // Level 10 earned a star: one more desk at once, the star total once its pop lands.
        EXPECT_EQ(station.star(), 1);
        EXPECT_EQ(AvailableDesks(tw), 2);
        EXPECT_TRUE(tw->Find("CheckIn/SecondCounter"));
        EXPECT_FALSE(tw->Find("CheckIn/Scaffolding"));
        tw.StepSeconds(2.0);
        EXPECT_EQ(StarSystem::Instance()->GetStar(), 1);
        EXPECT_EQ(At<engine::Image>(tw, "StationPanel/Root/Star0").color,
                  At<WorkstationUpgradePanelUI>(tw, "StationPanel").starFillColor);
        // Counts the levels gained, from 1 to 11, rather than the level reached.
        EXPECT_EQ(Task(tw, "task-upgrade-check-in").currentCount, 10);

        // Leaves one uncollected payment at the new profit of 6 in the vault, so the restart has
        // vault contents to restore.
        station.IncreaseMoney();
        // Saves explicitly before the block ends and the first world is destroyed.
        tw->SaveNow();
    }

    TestWorld tw(AirportFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Airport"));
    // The task rows are restored a second after the scene starts.
    tw.StepSeconds(1.2);
    Workstation& station = At<Workstation>(tw, "CheckIn");
    EXPECT_EQ(station.currentLevel(), 11);
    EXPECT_EQ(station.star(), 1);
    EXPECT_EQ(station.currentProfit(), 6.0F);
    EXPECT_EQ(station.currentCost(), 81.0F);
    EXPECT_EQ(AvailableDesks(tw), 2);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 1);
    EXPECT_TRUE(tw->Find("CheckIn/SecondCounter"));
    EXPECT_NEAR(SaveData::Money(), 35.0F, 1e-3F) << "ten pops of 0.9 add up in single precision";
    // The one payment left before saving comes back as a single entry, not merged into the
    // balance.
    EXPECT_EQ(At<Vault>(tw, "CheckIn/Vault").currentMoneyList, (std::vector<float>{6.0F}));
    EXPECT_EQ(Task(tw, "task-upgrade-check-in").currentCount, 10);
    const auto& row = At<MultiMiniTaskUI>(tw, "Hud/TaskRow0");
    ASSERT_TRUE(row.HasTask());
    EXPECT_EQ(row.miniTask->miniTaskSO->taskName, "UpgradeCheckIn");
}

} // namespace
