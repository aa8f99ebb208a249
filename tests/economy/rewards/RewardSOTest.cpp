/*
 * Checks that a money reward is paid out by pops as they land rather than at the call, that the
 * base reward pays nothing, and that RewardUI fills its texts and icon. The money tests create a
 * popper and step once before rewarding, then let two seconds pass so that the pops can land.
 */
#include "economy/rewards/RewardSO.h"
#include "economy/rewards/RewardUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Records every money change that the landing pops make.
struct MoneyJournal {
    // Holds the balance after each change, not the amount added; the difference between neighbours
    // gives one pop's share.
    std::vector<float> balances;
    void Record(float value) { balances.push_back(value); }
};

// A count of 100 over 25 pops makes 4 each. The balance is unchanged right after the call and then
// rises in 25 equal steps.
TEST(RewardSO, AMoneyRewardArrivesAsTwentyFivePopsOfEqualShares) {
    // Declared before the world so that it is destroyed after it: the listener keeps a reference
    // to it.
    MoneyJournal journal;
    TestWorld tw;
    tasktest::MakePopper(tw.world());
    tw.Step();
    MoneyRewardSO reward;
    reward.count = 100;
    const float before = SaveData::Money();
    EventManager::StartListening(
        "OnMoneyChanged", engine::Listener<float>::Function([&journal](float v) { journal.Record(v); }));
    reward.RewardPlayer({500.0F, 900.0F, 0.0F}, true);
    EXPECT_FLOAT_EQ(SaveData::Money(), before);
    tw.StepSeconds(2.0);
    ASSERT_EQ(journal.balances.size(), 25U);
    float previous = before;
    for (const float balance : journal.balances) {
        EXPECT_NEAR(balance - previous, 4.0F, 1e-3F);
        previous = balance;
    }
    EXPECT_NEAR(SaveData::Money(), before + 100.0F, 1e-3F);
}

// A count of 50 and a ready popper make no difference here, because paying out is left to derived
// rewards.
TEST(RewardSO, TheBaseRewardGrantsNothing) {
    TestWorld tw;
    tasktest::MakePopper(tw.world());
    tw.Step();
    RewardSO reward;
    reward.count = 50;
    const float before = SaveData::Money();
    reward.RewardPlayer({0.0F, 0.0F, 0.0F}, true);
    tw.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(SaveData::Money(), before);
}

// 12345 is shortened to whole thousands, which gives "12K".
TEST(RewardUI, ShowsTheDescriptionTheCompactCountAndTheIcon) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Reward");
    auto* ui = object.AddComponent<RewardUI>();
    ui->descriptionText = tasktest::Child(object, "Description").AddComponent<engine::Text>();
    ui->countText = tasktest::Child(object, "Count").AddComponent<engine::Text>();
    ui->icon = tasktest::Child(object, "Icon").AddComponent<engine::Image>();
    ui->UpdateVisuals("gem", "Gems for you", 12345);
    EXPECT_EQ(ui->descriptionText->text, "Gems for you");
    EXPECT_EQ(ui->countText->text, "12K");
    EXPECT_EQ(ui->icon->sprite, "gem");
}

} // namespace
