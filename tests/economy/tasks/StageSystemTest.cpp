/*
 * Covers the stage bar, from the arithmetic that places a task index within a part to the full run
 * of claims, prizes and stage changes. A fixture builds two stages with bars and milestones, and
 * swaps real prizes for ones that just count their payments. Claims move the task index at once,
 * while bars and prizes follow over the next fraction of a second and a new stage a second later.
 * The tests therefore step time between acting and checking, and sometimes check in the middle of
 * a delay.
 */
#include "economy/tasks/StageSystem.h"
#include "economy/rewards/RewardSO.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/tasks/StageMilestoneHandler.h"
#include "economy/tasks/StageMilestoneUI.h"
#include "economy/tasks/StageSliderHandler.h"
#include "economy/tasks/StageSliderUI.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Records what a milestone pays instead of starting pops.
class RecordingReward : public RewardSO {
public:
    int paid = 0;
    bool lastUiSpace = false;
    void RewardPlayer(const glm::vec3&, bool uiSpace) override {
        ++paid;
        lastUiSpace = uiSpace;
    }
};

// Returned as a pair: the part, then the position within it.
TEST(StageIndices, TaskIndexToPartAndPositionInPart) {
    struct Case {
        std::vector<int> parts;
        int taskIndex;
        StageIndices expected;
    };
    // Parts of 3, 4 and 5 start at tasks 0, 3 and 7, so task 6 is part 1, position 6 - 3 = 3. From
    // 12 on the result stays at the last part with a position equal to its size, meaning full.
    // Empty parts are stepped over, so {0, 2, 0} places task 0 in part 1, but an empty last part
    // is still where the walk ends.
    const std::vector<Case> cases = {
        {{3, 4, 5}, 0, {0, 0}}, {{3, 4, 5}, 2, {0, 2}},  {{3, 4, 5}, 3, {1, 0}},  {{3, 4, 5}, 6, {1, 3}},
        {{3, 4, 5}, 7, {2, 0}}, {{3, 4, 5}, 11, {2, 4}}, {{3, 4, 5}, 12, {2, 5}}, {{3, 4, 5}, 20, {2, 5}},
        {{0, 2, 0}, 0, {1, 0}}, {{0, 2, 0}, 2, {2, 0}},  {{1}, 0, {0, 0}},        {{1}, 1, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.taskIndex));
        EXPECT_EQ(StageSystem::CalculateIndices(c.parts, c.taskIndex), c.expected);
    }
}

TEST(StageSliderUI, FillIsTheShareOfThePartWithEmptyPartsFull) {
    // The share is limited to 0 through 1, so 9 of 4 is full and -2 of 4 is empty. A part of size
    // zero counts as full, which also avoids a division by zero.
    EXPECT_FLOAT_EQ(StageSliderUI::Fill(0, 4), 0.0F);
    EXPECT_FLOAT_EQ(StageSliderUI::Fill(3, 4), 0.75F);
    EXPECT_FLOAT_EQ(StageSliderUI::Fill(9, 4), 1.0F);
    EXPECT_FLOAT_EQ(StageSliderUI::Fill(-2, 4), 0.0F);
    EXPECT_FLOAT_EQ(StageSliderUI::Fill(0, 0), 1.0F);
}

// A stage bar with three parts and milestones, a second stage, and a chapter per stage.
struct StageFixture {
    explicit StageFixture(TestWorld& tw) : world(tw.world()) {
        for (int i = 0; i < 3; ++i) {
            // Ownership passes to the world's assets, and the fixture keeps plain pointers to read
            // the counts. The cast back is valid because the object was created as a
            // RecordingReward.
            prizes.push_back(static_cast<RecordingReward*>(
                &world.assets().Add(std::make_unique<RecordingReward>(), "prize" + std::to_string(i))));
        }
        engine::SceneObject& root = world.CreateObject("Stages");
        // The root is inactive while the tree is built and the references are filled in, so the
        // components don't start on half-wired fields.
        root.SetActive(false);
        system = root.AddComponent<StageSystem>();
        system->stageTMP = tasktest::Child(root, "Label").AddComponent<engine::Text>();
        sliders = tasktest::Child(root, "Sliders").AddComponent<StageSliderHandler>();
        milestones = tasktest::Child(root, "Milestones").AddComponent<StageMilestoneHandler>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& bar = tasktest::Child(root, "Bar" + std::to_string(i));
            auto* ui = bar.AddComponent<StageSliderUI>();
            ui->slider = tasktest::Child(bar, "Slider").AddComponent<engine::Slider>();
            ui->taskProgressTMP = tasktest::Child(bar, "Progress").AddComponent<engine::Text>();
            sliders->sliderUIs.emplace_back(ui);
            engine::SceneObject& mark = tasktest::Child(root, "Milestone" + std::to_string(i));
            auto* milestone = mark.AddComponent<StageMilestoneUI>();
            milestone->prizeIconObject = &tasktest::Child(mark, "Prize");
            milestone->doneIconObject = &tasktest::Child(mark, "Done");
            milestone->prizeIconTMP = tasktest::Child(mark, "Amount").AddComponent<engine::Text>();
            milestones->stageMilestoneUIs.emplace_back(milestone);
        }
        system->stageSliderHandler = sliders;
        system->stageMilestoneHandler = milestones;
        Stage first;
        // Parts, rewards, bars and milestones are matched by position, so each list has three
        // entries. taskCount has to equal the sum of the parts: 3 + 4 + 5 = 12, and 2 + 2 + 2 = 6
        // below.
        first.taskChapterPartCounts = {3, 4, 5};
        first.rewards = {prizes[0], prizes[1], prizes[2]};
        first.taskCount = 12;
        Stage second;
        second.taskChapterPartCounts = {2, 2, 2};
        second.rewards = {nullptr, nullptr, nullptr};
        second.taskCount = 6;
        system->stages = {first, second};
        root.SetActive(true);
    }

    std::vector<std::string> Bars() const {
        std::vector<std::string> texts;
        for (const auto& ui : sliders->sliderUIs) {
            texts.push_back(ui->taskProgressTMP->text);
        }
        return texts;
    }
    std::vector<bool> Done() const {
        std::vector<bool> done;
        for (const auto& ui : milestones->stageMilestoneUIs) {
            // A milestone counts as done when the done icon is on and the prize icon is off, so a
            // half-switched pair reads as not done.
            done.push_back(ui->doneIconObject->activeSelf() && !ui->prizeIconObject->activeSelf());
        }
        return done;
    }
    // The claims come back to back with no step between them. The 0.2 seconds afterwards cover the
    // redraw and the tenth of a second a prize waits.
    void Claim(TestWorld& tw, int times) const {
        for (int i = 0; i < times; ++i) {
            system->AddValue();
        }
        tw.StepSeconds(0.2);
    }

    engine::World& world;
    std::vector<RecordingReward*> prizes;
    StageSystem* system = nullptr;
    StageSliderHandler* sliders = nullptr;
    StageMilestoneHandler* milestones = nullptr;
};

TEST(StageSystem, PartsPayTheirMilestonesAndTheLastClaimStartsTheNextStage) {
    TestWorld tw;
    StageFixture stages(tw);
    // The test sets no link between the stage system and this task system, yet finishing the stage
    // has to move it to its second chapter.
    auto& tasks = tasktest::MakeComponent<MultiMiniTaskSystem>(tw.world(), "Tasks");
    auto& row = tasktest::MakeRow<MultiMiniTaskUI>(tw.world(), "Row");
    tasks.miniTaskUIs = {&row};
    Chapter first;
    first.miniTasks = {tasktest::TaskOf(tasktest::AddTask(tw.world(), "a", "EarnMoney", 10))};
    Chapter second;
    second.miniTasks = {tasktest::TaskOf(tasktest::AddTask(tw.world(), "b", "ConductBusTrip", 3))};
    tasks.chapters = {first, second};
    tw.StepSeconds(0.2);
    EXPECT_EQ(stages.system->stageTMP->text, "Stage 1/2");
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"0/3", "0/4", "0/5"}));

    stages.system->AddValue();
    stages.system->AddValue();
    stages.system->AddValue();
    // Three steps are still inside the prize delay, although the part was filled by the third
    // claim.
    tw.Step(3);
    EXPECT_EQ(stages.prizes[0]->paid, 0) << "the prize waits a tenth of a second";
    tw.StepSeconds(0.2);
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"3/3", "0/4", "0/5"}));
    EXPECT_EQ(stages.Done(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(stages.prizes[0]->paid, 1);
    EXPECT_TRUE(stages.prizes[0]->lastUiSpace);

    // Six claims in total leave the second part at 3 of 4, one short of its prize; the seventh
    // fills it.
    stages.Claim(tw, 3);
    EXPECT_EQ(stages.prizes[1]->paid, 0);
    stages.Claim(tw, 1);
    EXPECT_EQ(stages.prizes[1]->paid, 1);
    EXPECT_EQ(stages.Done(), (std::vector<bool>{true, true, false}));

    // The last five bring the index to 12, the stage's full count. The bars stay full during the
    // pause, until the next stage resets them.
    stages.Claim(tw, 5);
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"3/3", "4/4", "5/5"}));
    EXPECT_EQ(stages.prizes[2]->paid, 1);
    EXPECT_EQ(stages.system->currentStageIndex, 0) << "the next stage starts a second later";
    tw.StepSeconds(1.0);
    EXPECT_EQ(stages.system->currentStageIndex, 1);
    EXPECT_EQ(stages.system->currentTaskIndex, 0);
    EXPECT_EQ(stages.system->stageTMP->text, "Stage 2/2");
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"0/2", "0/2", "0/2"}));
    EXPECT_EQ(stages.Done(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(tasks.chapterIndex, 1);
    ASSERT_TRUE(row.HasTask());
    EXPECT_EQ(row.miniTask->miniTaskSO->id(), "b");
    // Still one payment per prize, so resetting the bars for the second stage paid nothing again.
    for (const RecordingReward* prize : stages.prizes) {
        EXPECT_EQ(prize->paid, 1);
    }
}

TEST(StageSystem, ClaimsBeyondTheLastStageChangeNothing) {
    TestWorld tw;
    StageFixture stages(tw);
    // Cutting the list to one stage before the first step makes the first stage the last one too.
    stages.system->stages.resize(1);
    tw.Step();
    stages.Claim(tw, 12);
    tw.StepSeconds(1.2);
    stages.Claim(tw, 3);
    // Each wait is longer than the one-second pause before a new stage, so a stage change that was
    // wrongly scheduled would have happened by now.
    tw.StepSeconds(1.2);
    EXPECT_EQ(stages.system->currentStageIndex, 0);
    EXPECT_EQ(stages.system->currentTaskIndex, 12);
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"3/3", "4/4", "5/5"}));
    for (const RecordingReward* prize : stages.prizes) {
        EXPECT_EQ(prize->paid, 1);
    }
}

TEST(StageSystem, SetValueBelowTheCurrentRedrawsFromTheLastBarAndPaysNothing) {
    TestWorld tw;
    StageFixture stages(tw);
    tw.Step();
    // Eight claims fill the first two parts, paying their prizes, and leave the third at 8 - 7 = 1
    // of 5.
    stages.Claim(tw, 8);
    const int paidBefore = stages.prizes[0]->paid + stages.prizes[1]->paid;
    stages.system->SetValue(2);
    tw.Step();
    // The reverse walk starts with the last bar; the first is drawn two steps later.
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"3/3", "4/4", "0/5"}));
    tw.StepSeconds(0.2);
    EXPECT_EQ(stages.Bars(), (std::vector<std::string>{"2/3", "0/4", "0/5"}));
    // At task 2 the first part is one short again, so its milestone goes back to undone along with
    // the second.
    EXPECT_EQ(stages.Done(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(stages.system->currentTaskIndex, 2);
    // Waits well past the prize delay, so a payment set off by the redraw would show up in the
    // sum.
    tw.StepSeconds(0.5);
    EXPECT_EQ(stages.prizes[0]->paid + stages.prizes[1]->paid, paidBefore);
}

TEST(StageSystem, WithoutStagesItLogsAndDrawsNothing) {
    engine::LogCapture log;
    TestWorld tw;
    StageFixture stages(tw);
    stages.system->stages.clear();
    tw.Step();
    EXPECT_EQ(log.Count("[Stage UI] No stages found"), 1U);
    // With no stage to count against, a claim leaves the task index at 0.
    stages.system->AddValue();
    EXPECT_EQ(stages.system->currentTaskIndex, 0);
}

} // namespace
