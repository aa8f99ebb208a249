/*
 * Runs the single-list task system in a small test world and reads back its slots, rows, log and
 * money. A helper builds the rows and the system, the tests queue tasks into it, and the first
 * step places them. From then on progress is reported by key, a claim pays and refills the slots,
 * and repeatables take over when no main task can be placed. Time is stepped by hand, because the
 * claim face and the money settle some while after the call that starts them.
 */
#include "economy/tasks/MiniTaskSystem.h"
#include "economy/tasks/MiniTaskUI.h"
#include "engine/core/Log.h"
#include "framework/data/SaveData.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// A single-list system with rows; main tasks and repeatables are added before the first frame.
struct TaskList {
    TaskList(TestWorld& tw, int rows) : world(tw.world()) {
        for (int i = 0; i < rows; ++i) {
            rowList.push_back(&tasktest::MakeRow<MiniTaskUI>(world, "Row" + std::to_string(i)));
        }
        system = &tasktest::MakeComponent<MiniTaskSystem>(world, "Tasks");
        system->miniTaskUIs.assign(rowList.begin(), rowList.end());
    }
    // The id doubles as the progress key, so with unique ids a report for "m0" reaches that task
    // and no other.
    void Main(const std::string& id, int count = 1, int reward = 10) const {
        system->miniTasks.push_back(tasktest::TaskOf(tasktest::AddTask(world, id, id, count, reward)));
    }
    void Repeatable(const std::string& id, int count = 10, int reward = 10) const {
        system->repeatables.push_back(tasktest::TaskOf(tasktest::AddTask(world, id, id, count, reward)));
    }
    std::string Shown(int row) const {
        const MiniTaskUI& ui = *rowList[static_cast<std::size_t>(row)];
        return ui.HasTask() ? ui.miniTask->miniTaskSO->id() : std::string("-");
    }
    // Expects a filled slot whose task has no progress yet, so the world must have been stepped
    // first. The wait at the end gives the row time to turn to its claim face.
    void Finish(TestWorld& tw, int row) const {
        const MiniTask* task = system->activeMiniTasks[static_cast<std::size_t>(row)];
        for (int i = task->miniTaskSO->count; i > 0; --i) {
            system->IncreaseStep(task->miniTaskSO->taskName);
        }
        tw.StepSeconds(0.3);
    }

    // The world is held by reference and the rows by plain pointer, so the TestWorld passed in has
    // to outlive this struct.
    engine::World& world;
    std::vector<MiniTaskUI*> rowList;
    MiniTaskSystem* system = nullptr;
};

TEST(MiniTaskSystem, RepeatablesGetTargetsOfOneOrTwoFromTheirSecondPassOn) {
    TestWorld tw;
    TaskList list(tw, 1);
    list.Main("m0");
    list.Repeatable("r0");
    list.Repeatable("r1");
    tw.Step();
    list.Finish(tw, 0);
    list.system->Claim();
    EXPECT_TRUE(list.system->swappedWithRepeatable);
    EXPECT_EQ(list.Shown(0), "r0");
    // Repeatables are claimed here without being finished first; in this mode a claim moves on
    // regardless of progress.
    list.system->Claim();
    EXPECT_EQ(list.Shown(0), "r1");
    EXPECT_EQ(list.system->repeatables[0].miniTaskSO->count, 10)
        << "the first pass keeps the authored targets";
    EXPECT_EQ(list.system->repeatables[1].miniTaskSO->count, 10);
    // With one slot and two repeatables, twenty claims make ten passes, hence the bound on
    // repeatableLoop. The set comparison needs both 1 and 2 to turn up and nothing else.
    std::set<int> targets;
    for (int claim = 0; claim < 20; ++claim) {
        list.system->Claim();
        targets.insert(list.system->activeMiniTasks[0]->miniTaskSO->count);
    }
    EXPECT_EQ(targets, (std::set<int>{1, 2}));
    EXPECT_GE(list.system->repeatableLoop, 10);
}

TEST(MiniTaskSystem, AMainTaskWithAnInactiveTargetWaitsBehindRepeatables) {
    TestWorld tw;
    TaskList list(tw, 1);
    list.Main("m0");
    list.Main("m1");
    list.Main("m2");
    list.Main("m3");
    list.Repeatable("r0");
    engine::SceneObject& target = tw->CreateObject("Gate");
    target.SetActive(false);
    // The target is set on the queued entry before the first step, so the task is already blocked
    // when the list first reaches it.
    list.system->miniTasks[2].target = &target;
    tw.Step();
    list.Finish(tw, 0);
    list.system->Claim();
    EXPECT_EQ(list.system->index, 2) << "the task after the first placed one is passed over";
    EXPECT_EQ(list.Shown(0), "r0");
    // With one repeatable in the list, the next claim brings r0 round again while m2 is still
    // blocked.
    list.system->Claim();
    EXPECT_EQ(list.Shown(0), "r0");
    EXPECT_TRUE(list.system->swappedWithRepeatable);
    target.SetActive(true);
    list.system->Claim();
    EXPECT_FALSE(list.system->swappedWithRepeatable);
    EXPECT_EQ(list.Shown(0), "m2");
    EXPECT_TRUE(list.rowList[0]->searchIcon->activeSelf());
}

TEST(MiniTaskSystem, OneClaimInRepeatableModePaysEveryFilledSlot) {
    TestWorld tw;
    // The rewards travel as pops, so the popper has to exist before the first claim.
    tasktest::MakePopper(tw.world());
    TaskList list(tw, 2);
    list.Main("m0", 1, 7);
    list.Main("m1", 1, 9);
    list.Repeatable("r0", 5, 20);
    list.Repeatable("r1", 5, 30);
    list.Repeatable("r2", 5, 40);
    tw.Step();
    list.Finish(tw, 0);
    list.Finish(tw, 1);
    const float before = SaveData::Money();
    list.system->Claim();
    EXPECT_TRUE(list.system->swappedWithRepeatable);
    tw.StepSeconds(2.0);
    EXPECT_NEAR(SaveData::Money(), before + 7.0F + 9.0F, 1e-3F);
    ASSERT_EQ(list.system->activeMiniTasks.size(), 2U);
    const float beforeRepeatables = SaveData::Money();
    // The rewards are read before the claim, since claiming puts other tasks in the slots.
    const int unfinishedRewards = list.system->activeMiniTasks[0]->miniTaskSO->reward +
                                  list.system->activeMiniTasks[1]->miniTaskSO->reward;
    list.system->Claim();
    EXPECT_FLOAT_EQ(SaveData::Money(), beforeRepeatables) << "money arrives only as the pops land";
    tw.StepSeconds(2.0);
    EXPECT_NEAR(SaveData::Money(), beforeRepeatables + static_cast<float>(unfinishedRewards), 1e-3F);
}

TEST(MiniTaskSystem, ProgressCountsUpResetsAtTheTargetAndShowsTheClaimFace) {
    TestWorld tw;
    TaskList list(tw, 1);
    list.Main("m0", 3);
    list.Main("m1");
    list.Repeatable("r0");
    // Taken after the last task is queued, because a later push_back could move the vector's
    // elements and leave the reference dangling.
    const MiniTask& task = list.system->miniTasks[0];
    tw.Step();
    list.system->IncreaseStep("m0");
    list.system->IncreaseStep("m0");
    EXPECT_EQ(list.rowList[0]->count->text, "2/3");
    list.system->IncreaseStep("m0");
    EXPECT_EQ(list.rowList[0]->count->text, "3/3");
    // The stored count is back at 0 while the row still reads 3/3, so completion has to be read
    // from isCompleted and not from the count.
    EXPECT_EQ(task.miniTaskSO->currentCount, 0);
    EXPECT_TRUE(task.isCompleted);
    EXPECT_FALSE(list.rowList[0]->claimGroup->interactable);
    tw.StepSeconds(0.3);
    EXPECT_TRUE(list.rowList[0]->claimGroup->interactable);
    EXPECT_TRUE(list.system->IsCompleted(0));
    EXPECT_FALSE(list.system->IsCompleted(1));
}

TEST(MiniTaskSystem, ReportsForOtherKeysAreLoggedPerSlot) {
    engine::LogCapture log;
    TestWorld tw;
    TaskList list(tw, 2);
    list.Main("m0");
    list.Main("m1");
    list.Repeatable("r0");
    tw.Step();
    list.system->IncreaseStep("nothing");
    // One unmatched report gives two lines here, one for each of the two slots that turned it
    // down.
    EXPECT_EQ(log.Count("<color=#FF0000>MiniTask not found or already completed</color>"), 2U);
}

TEST(MiniTaskSystem, TooFewTasksForTheRowsIsAnError) {
    engine::LogCapture log;
    TestWorld tw;
    TaskList list(tw, 3);
    list.Main("m0");
    list.Repeatable("r0");
    tw.Step();
    // Two rows are left without a main task, yet the error comes once. The waiting repeatable
    // doesn't fill the gap, so row 1 stays empty.
    EXPECT_EQ(log.Count("Not enough MiniTasks to assign to all MiniTaskUIs"), 1U);
    EXPECT_EQ(list.Shown(0), "m0");
    EXPECT_EQ(list.Shown(1), "-");
}

} // namespace
