/*
 * Exercises the chapter-based task system together with the components that feed it progress. A
 * board helper builds rows, queues tasks into chapters and records the slot numbers of completions
 * and claims; the first step then offers tasks to the rows. Progress arrives as keyed reports,
 * either direct or through completers and the money bridge, and a full task can be claimed once
 * its row has turned over. The claim pays through pops and hands the slot to the next waiting
 * task. Tasks are queued and assets filled in before the first step, as that is when the rows are
 * first drawn.
 */
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTaskRewardFormula.h"
#include "economy/tasks/MinitaskStageHandler.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/tasks/SideUpgradeCompleter.h"
#include "economy/tasks/WorkstationUnlockedCompleter.h"
#include "economy/tasks/WorkstationUpgradeCompleter.h"
#include "engine/core/Log.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// A chapter task system with rows; tasks are added to the first chapter before the first frame.
struct TaskBoard {
    // Both listeners capture this board, so it must stay at the address where it was built while
    // the system can still raise events. They store slot numbers in the order the events fire,
    // which lets a test check sequence as well as number.
    TaskBoard(TestWorld& tw, int rows) : world(tw.world()) {
        system = &tasktest::MakeComponent<MultiMiniTaskSystem>(world, "Tasks");
        for (int i = 0; i < rows; ++i) {
            auto& row = tasktest::MakeRow<MultiMiniTaskUI>(world, "Row" + std::to_string(i));
            system->miniTaskUIs.emplace_back(&row);
        }
        // One chapter exists from the start, so tests can index chapters[0] directly.
        system->chapters.resize(1);
        system->OnMiniTaskComplete.AddListener(
            engine::Listener<int>::Function([this](int slot) { completed.push_back(slot); }));
        system->OnMiniTaskClaimed.AddListener(
            engine::Listener<int>::Function([this](int slot) { claimed.push_back(slot); }));
    }

    // Chapters are added up to the requested index: asking for chapter 2 on a new board grows the
    // list from one entry to three, leaving chapter 1 empty. The returned asset is the one the
    // queued task refers to, so a test can edit its texts or counts and watch its progress through
    // it.
    MiniTaskSO& Add(const std::string& id, const std::string& key, int count, int chapter = 0) {
        MiniTaskSO& asset = tasktest::AddTask(world, id, key, count);
        if (system->chapters.size() <= static_cast<std::size_t>(chapter)) {
            system->chapters.resize(static_cast<std::size_t>(chapter) + 1);
        }
        system->chapters[static_cast<std::size_t>(chapter)].miniTasks.push_back(tasktest::TaskOf(asset));
        return asset;
    }
    MultiMiniTaskUI& Row(int index) const { return *system->miniTaskUIs[static_cast<std::size_t>(index)]; }
    std::string Shown(int index) const {
        const MultiMiniTaskUI& row = Row(index);
        return row.HasTask() ? row.miniTask->miniTaskSO->id() : std::string("-");
    }
    // Gives the system's own view of the slots, with "-" for an empty one. Shown gives the row's
    // view, and tests compare both because a slot can change without its row following.
    std::vector<std::string> Slots() const {
        std::vector<std::string> ids;
        for (const MiniTask* task : system->activeMiniTasks) {
            ids.push_back(task ? task->miniTaskSO->id() : "-");
        }
        return ids;
    }

    engine::World& world;
    MultiMiniTaskSystem* system = nullptr;
    std::vector<int> completed;
    std::vector<int> claimed;
};

TEST(MultiMiniTaskSystem, FirstFrameFillsTheRowsInChapterOrderPassingSkippedTasks) {
    TestWorld tw;
    TaskBoard board(tw, 2);
    board.Add("a", "EarnMoney", 5);
    board.Add("b", "GetMoney", 5);
    board.Add("c", "ConductBusTrip", 5);
    engine::SceneObject& watched = tw->CreateObject("Watched");
    board.system->chapters[0].miniTasks[0].skippable = true;
    // The watched object is active, which is the condition for passing over "a"; the two rows
    // therefore start at "b".
    board.system->chapters[0].miniTasks[0].skipIfActive = &watched;
    tw.Step();
    EXPECT_EQ(board.Slots(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(board.Shown(0), "b");
    EXPECT_EQ(board.Shown(1), "c");
}

TEST(MultiMiniTaskSystem, ProgressReportsFollowTheRulesOfTheirKeys) {
    struct Step {
        const char* key;
        int count;
    };
    struct Case {
        const char* name;
        int target;
        int startCount;
        // Reports are sent in order within one world, so a later one builds on the progress left
        // by an earlier one.
        std::vector<Step> reports;
        int expected;
        bool completes;
    };
    // Progress is the old count plus the report, held between zero and the target: 300 + 350 gives
    // 650, 8 + 5 stops at 10, and 2 - 5 stops at 0. The largest int added to 5 must also end at
    // 10, so the sum can't be formed in plain int arithmetic. A task that starts at its target
    // ignores even a negative report and raises no second completion.
    const std::vector<Case> cases = {
        {"a balance report adds the whole balance", 1000, 300, {{"GetMoney", 350}}, 650, false},
        {"reports add up", 10, 0, {{"GetMoney", 3}, {"GetMoney", 4}}, 7, false},
        {"an overshoot stops at the target", 10, 8, {{"GetMoney", 5}}, 10, true},
        {"a negative report stops at zero", 10, 2, {{"GetMoney", -5}}, 0, false},
        {"other keys are ignored", 10, 1, {{"EarnMoney", 5}}, 1, false},
        {"a task at its target takes no more", 10, 10, {{"GetMoney", -3}}, 10, false},
        {"a huge report does not wrap", 10, 5, {{"GetMoney", 2147483647}}, 10, true},
    };
    // A fresh world for each case keeps progress and recorded completions from leaking into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        TaskBoard board(tw, 1);
        MiniTaskSO& asset = board.Add("money", "GetMoney", c.target);
        tw.Step();
        // Written straight into the asset after the task has its slot, so the starting progress
        // itself raises no completion event.
        asset.currentCount = c.startCount;
        for (const Step& report : c.reports) {
            board.system->IncreaseStep(report.key, report.count);
        }
        EXPECT_EQ(asset.currentCount, c.expected);
        EXPECT_EQ(board.completed, c.completes ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST(MultiMiniTaskSystem, TwoSlotsWithTheSameKeyBothAdvance) {
    TestWorld tw;
    TaskBoard board(tw, 2);
    MiniTaskSO& first = board.Add("trips", "ConductBusTrip", 3);
    MiniTaskSO& second = board.Add("more-trips", "ConductBusTrip", 5);
    tw.Step();
    board.system->IncreaseStep("ConductBusTrip");
    EXPECT_EQ(first.currentCount, 1);
    EXPECT_EQ(second.currentCount, 1);
    // The second row is checked because its target differs from the first: 1/5 shows that it was
    // redrawn from its own task.
    EXPECT_EQ(board.Row(1).count->text, "1/5");
}

TEST(MultiMiniTaskSystem, ACompletedTaskShowsItsClaimFaceAfterOneAndAHalfSeconds) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    board.Add("trips", "ConductBusTrip", 2);
    tw.Step();
    board.system->IncreaseStep("ConductBusTrip", 2);
    EXPECT_EQ(board.completed, (std::vector<int>{0}));
    // The checks fall at 1.4 and 1.8 seconds, either side of the turn, with room for the fade to
    // finish. By then the two groups have traded places: the claim face is opaque and clickable,
    // the task face invisible.
    tw.StepSeconds(1.4);
    EXPECT_FALSE(board.Row(0).claimGroup->interactable);
    tw.StepSeconds(0.4);
    EXPECT_TRUE(board.Row(0).claimGroup->interactable);
    EXPECT_TRUE(board.Row(0).claimGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(board.Row(0).claimGroup->alpha, 1.0F);
    EXPECT_FLOAT_EQ(board.Row(0).taskGroup->alpha, 0.0F);
}

TEST(MultiMiniTaskSystem, ClaimingGivesTheSlotTheNextUnclaimedTask) {
    TestWorld tw;
    TaskBoard board(tw, 2);
    MiniTaskSO& a = board.Add("a", "EarnMoney", 1);
    board.Add("b", "GetMoney", 5);
    board.Add("c", "ConductBusTrip", 5);
    tw.Step();
    board.system->IncreaseStep("EarnMoney", 1);
    // Claiming waits until the claim face is up, a little over the one and a half seconds the row
    // takes to turn.
    tw.StepSeconds(1.6);
    board.Row(0).Claim();
    EXPECT_EQ(board.claimed, (std::vector<int>{0}));
    EXPECT_EQ(board.system->completedMiniTasks, (std::vector<MiniTaskSO*>{&a}));
    EXPECT_EQ(a.currentCount, 0);
    // "b" is next in chapter order but already sits in slot 1, so slot 0 receives "c". The other
    // slot keeps its task and its place.
    EXPECT_EQ(board.Slots(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(board.Shown(0), "c");
    // The row needs a moment to fade back from the claim face to the task face for its new task.
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(board.Row(0).taskGroup->alpha, 1.0F);
    EXPECT_FLOAT_EQ(board.Row(0).claimGroup->alpha, 0.0F);
}

TEST(MultiMiniTaskSystem, ClaimingTheLastTaskOfAChapterEmptiesItsSlotAndFadesItsRow) {
    TestWorld tw;
    TaskBoard board(tw, 2);
    board.Add("a", "EarnMoney", 1);
    board.Add("b", "GetMoney", 5);
    tw.Step();
    board.system->IncreaseStep("EarnMoney", 1);
    tw.StepSeconds(1.6);
    board.Row(0).Claim();
    tw.StepSeconds(0.3);
    // Both tasks were already on show, so nothing is left to refill slot 0. It stays as an empty
    // entry and "b" isn't moved up, which keeps slot numbers matched to rows.
    EXPECT_EQ(board.Slots(), (std::vector<std::string>{"-", "b"}));
    EXPECT_FLOAT_EQ(board.Row(0).taskGroup->alpha, 0.0F);
    EXPECT_FLOAT_EQ(board.Row(1).taskGroup->alpha, 1.0F);
    EXPECT_EQ(board.Shown(1), "b");
    // The claimed task no longer holds a slot, so its key finds no taker and the count of
    // completions stays at the one from before.
    board.system->IncreaseStep("EarnMoney", 1);
    EXPECT_EQ(board.completed.size(), 1U) << "a claimed task takes no progress";
}

TEST(MultiMiniTaskSystem, MisdirectedCallsAreLoggedAndChangeNothing) {
    engine::LogCapture log;
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& shown = board.Add("a", "EarnMoney", 3);
    MiniTaskSO& waiting = board.Add("b", "GetMoney", 3);
    tw.Step();
    // There is a single row, so "b" is queued but holds no slot. Setting its progress is refused
    // with a log line, and claiming it is refused too.
    board.system->SetStep(&waiting, 2);
    EXPECT_EQ(log.Count("MiniTask not found or already completed"), 1U);
    EXPECT_EQ(waiting.currentCount, 0);
    board.system->Claim(tasktest::TaskOf(waiting));
    EXPECT_EQ(log.Count("No MiniTask to claim"), 1U);
    EXPECT_TRUE(board.claimed.empty());
    // SetStep caps at the target, so 7 becomes 3 and the task is complete. The next call is then
    // turned down as already completed, which is the second line in the running log count.
    board.system->SetStep(&shown, 7);
    EXPECT_EQ(shown.currentCount, 3);
    board.system->SetStep(&shown, 1);
    EXPECT_EQ(log.Count("MiniTask not found or already completed"), 2U);
}

TEST(MultiMiniTaskSystem, RowsShowTitleCasedTextCompactCountsAndTheBaseReward) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& asset = board.Add("a", "EarnMoney", 25000);
    // The sample covers the awkward spots of title casing: capitals inside a word are lowered, the
    // letter after a hyphen is raised, and the one after an apostrophe stays small.
    asset.description = "EARN money at the check-in desk's till";
    asset.reward = 150;
    tw.Step();
    board.system->IncreaseStep("EarnMoney", 12345);
    const MultiMiniTaskUI& row = board.Row(0);
    EXPECT_EQ(row.description->text, "Earn Money At The Check-In Desk's Till");
    // Counts from a thousand up are shortened to at most one decimal here: 12345 becomes 12.3K,
    // and 25000 becomes 25K without a trailing zero.
    EXPECT_EQ(row.count->text, "12.3K/25K");
    // No reward formula is attached, so the row shows the asset's own reward.
    EXPECT_EQ(row.reward->text, "150");
    // The slider is read after a short wait, so it has time to reach the new value; the text above
    // is checked at once.
    tw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(row.countSlider->maxValue(), 25000.0F);
    EXPECT_FLOAT_EQ(row.countSlider->value(), 12345.0F);
}

TEST(MultiMiniTaskSystem, TheSearchIconAndHandFollowTheTasksTarget) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    board.Add("a", "EarnMoney", 3);
    engine::SceneObject& target = tw->CreateObject("Target");
    board.system->chapters[0].miniTasks[0].target = &target;
    tw.Step();
    MultiMiniTaskUI& row = board.Row(0);
    EXPECT_TRUE(row.searchIcon->activeSelf());
    row.OnIdle();
    EXPECT_TRUE(row.hand->activeSelf());
    row.OnIdleExit();
    EXPECT_FALSE(row.hand->activeSelf());
    target.SetActive(false);
    // The icon is checked after a progress report, so the row has been refreshed since the target
    // went inactive. The hand needs no such report, because OnIdle is called again after the
    // change.
    board.system->IncreaseStep("EarnMoney");
    EXPECT_FALSE(row.searchIcon->activeSelf());
    row.OnIdle();
    EXPECT_FALSE(row.hand->activeSelf());
}

TEST(MultiMiniTaskSystem, AnUnlockedStationCompletesItsTaskTheMomentItIsOffered) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    board.Add("a", "EarnMoney", 1);
    MiniTaskSO& unlock = board.Add("unlock", "UnlockCheckin", 1);
    Workstation& station = tasktest::MakeStation(tw.world(), "Checkin");
    engine::SceneObject& holder = tw->CreateObject("Completer");
    // The holder stays inactive while the completer is wired, so the component comes alive with
    // its station and task already set.
    holder.SetActive(false);
    auto* completer = holder.AddComponent<WorkstationUnlockedCompleter>();
    completer->workstation = &station;
    completer->miniTaskSO = &unlock;
    holder.SetActive(true);
    tw.Step();
    // The station is already unlocked, but the task waits behind "a" and collects no progress
    // until it has a slot.
    EXPECT_EQ(unlock.currentCount, 0);
    board.system->IncreaseStep("EarnMoney");
    tw.StepSeconds(1.6);
    board.Row(0).Claim();
    EXPECT_EQ(board.Shown(0), "unlock");
    EXPECT_EQ(unlock.currentCount, 1);
    // Both completions come from slot 0: first "a", then the unlock task as soon as the claim has
    // put it there.
    EXPECT_EQ(board.completed, (std::vector<int>{0, 0}));
}

TEST(MultiMiniTaskSystem, ALevelTaskCountsTheLevelsBoughtBeforeItWasOffered) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& levels = board.Add("levels", "LevelUpCheckin", 10);
    // The station is at level 6 before the task is offered, so the task opens at 6 of 10 instead
    // of counting from zero.
    Workstation& station = tasktest::MakeStation(tw.world(), "Checkin", 6);
    engine::SceneObject& holder = tw->CreateObject("Completer");
    holder.SetActive(false);
    auto* completer = holder.AddComponent<WorkstationUpgradeCompleter>();
    completer->taskName = "LevelUpCheckin";
    completer->airport = &station;
    // Activation comes after the key and the station are set, and before the step that offers the
    // task.
    holder.SetActive(true);
    tw.Step();
    EXPECT_EQ(levels.currentCount, 6);
}

TEST(MultiMiniTaskSystem, AClaimPaysTheFormulaRewardAsFivePopsThatCreditOnLanding) {
    TestWorld tw;
    tasktest::MakePopper(tw.world());
    TaskBoard board(tw, 1);
    MiniTaskSO& asset = board.Add("a", "EarnMoney", 1);
    asset.reward = 100;
    auto& formula = tasktest::MakeComponent<MiniTaskRewardFormula>(tw.world(), "Formula");
    // The two ranges meet without a gap at levels 10 and 11. The stations have levels 8 and 7,
    // which add up to 15 and so reach into the second range.
    FormulaRange low;
    low.MinLevel = 1;
    low.MaxLevel = 10;
    low.mult = 1.1F;
    FormulaRange high;
    high.MinLevel = 11;
    high.MaxLevel = 30;
    high.mult = 1.2F;
    formula.formulaRanges = {low, high};
    formula.workstations = {&tasktest::MakeStation(tw.world(), "Apron", 8),
                            &tasktest::MakeStation(tw.world(), "Checkin", 7)};
    board.system->rewardFormula = &formula;
    tw.Step();
    board.system->IncreaseStep("EarnMoney", 1);
    tw.StepSeconds(1.6);
    std::vector<float> balances;
    // Listening starts after the task is complete and just before the claim, so the recorded
    // balances are those of the pops.
    VelmoraGame::EventSystem::EventManager::StartListening(
        "OnMoneyChanged",
        engine::Listener<float>::Function([&balances](float v) { balances.push_back(v); }, board.system));
    const float before = SaveData::Money();
    board.Row(0).Claim();
    // The claim itself leaves the balance alone; money is credited when a pop lands.
    EXPECT_FLOAT_EQ(SaveData::Money(), before);
    tw.StepSeconds(2.0);
    ASSERT_EQ(balances.size(), 5U);
    // The total matches 100 × 1.1^9 × 1.2^4 = 488.944: nine steps from level 1 to 10, then four
    // from 11 to 15. Split over five pops, that is about 97.789 for the first. The tolerances
    // allow for float rounding.
    EXPECT_NEAR(balances.front() - before, 97.789F, 0.01F);
    EXPECT_NEAR(SaveData::Money() - before, 488.944F, 0.05F);
}

TEST(MultiMiniTaskSystem, MoneyChangesAdvanceGetMoneyByTheNewBalanceRoundedDown) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& asset = board.Add("money", "GetMoney", 1000);
    // This component carries money changes over to the task system; the test itself sends no
    // report.
    tasktest::MakeComponent<MinitaskStageHandler>(tw.world(), "StageBridge");
    tw.Step();
    SaveData::SetMoney(300.7F);
    EXPECT_EQ(asset.currentCount, 300);
    // The whole new balance is added, not the difference: 300 + 350 = 650, with the fractions
    // dropped from both balances.
    SaveData::SetMoney(350.2F);
    EXPECT_EQ(asset.currentCount, 650);
    // Three billion is above the largest int, 2147483647, so the conversion has to be limited
    // before the value is added.
    SaveData::SetMoney(3.0e9F);
    EXPECT_EQ(asset.currentCount, 1000) << "a balance beyond the int range still completes the task";
}

TEST(MultiMiniTaskSystem, ASideUpgradeTaskCompletesOnThePurchaseOfItsUpgrade) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& asset = board.Add("side", "BuySideUpgrade", 1);
    SideUpgradeSystem* upgrades = SideUpgradeSystem::Instance();
    auto& completer = tasktest::MakeComponent<SideUpgradeCompleter>(tw.world(), "SideCompleter");
    completer.taskName = "BuySideUpgrade";
    completer.sideUpgradeIndex = 2;
    completer.miniTaskSO = &asset;
    tw.Step();
    EXPECT_EQ(asset.currentCount, 0);
    // A purchase of upgrade 1 is ignored because the completer watches index 2; the event carries
    // the index of the upgrade bought.
    upgrades->OnUpgradePurchased.Invoke(1);
    EXPECT_EQ(asset.currentCount, 0);
    upgrades->OnUpgradePurchased.Invoke(2);
    EXPECT_EQ(asset.currentCount, 1);
    EXPECT_EQ(board.completed, (std::vector<int>{0}));
}

TEST(MultiMiniTaskSystem, TheJumpButtonOpensTheNamedStationWhileItIsActive) {
    TestWorld tw;
    TaskBoard board(tw, 1);
    MiniTaskSO& asset = board.Add("apron", "UpgradeApron", 5);
    // The lookup goes by the name in the row's table, not by the scene object, which is called
    // "ApronStation".
    asset.workstationName = "Apron";
    Workstation& apron = tasktest::MakeStation(tw.world(), "ApronStation");
    Workstation& other = tasktest::MakeStation(tw.world(), "OtherStation");
    int apronOpened = 0;
    int otherOpened = 0;
    apron.OnWorkstationOpened.Add(engine::Listener<>::Function([&apronOpened] { ++apronOpened; }));
    other.OnWorkstationOpened.Add(engine::Listener<>::Function([&otherOpened] { ++otherOpened; }));
    NameToWorkstation toOther;
    toOther.name = "Other";
    toOther.workstation = &other;
    NameToWorkstation toApron;
    toApron.name = "Apron";
    toApron.workstation = &apron;
    // The wrong station is listed first, so a lookup that took the first entry instead of matching
    // the name would open it.
    board.Row(0).nameToWorkstations = {toOther, toApron};
    tw.Step();
    board.Row(0).Focus();
    EXPECT_EQ(apronOpened, 1);
    EXPECT_EQ(otherOpened, 0);
    apron.sceneObject().SetActive(false);
    // With the station inactive, the same press does nothing and the counter stays at 1.
    board.Row(0).Focus();
    EXPECT_EQ(apronOpened, 1);
}

} // namespace
