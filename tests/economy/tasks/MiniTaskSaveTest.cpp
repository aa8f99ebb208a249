/*
 * Checks that task progress and stage position survive being saved and read back by a new world,
 * and that damaged records still leave a usable board. The save tests tie their worlds together
 * through one temporary directory: an earlier world plays or writes raw records and is destroyed,
 * then a later one on the same directory restores them. The board tests load the "TaskBoard"
 * scene, while SingleList and SavedStage build their objects in code and call RestoreScene
 * themselves. The last test looks at the authored content instead and resolves each task through
 * the reference cache.
 */
#include "economy/tasks/MiniTaskSystem.h"
#include "economy/tasks/MiniTaskUI.h"
#include "economy/tasks/MinitaskStageHandler.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/tasks/StageSystem.h"
#include "economy/tasks/StageSystemSaver.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/persist/SaveSystem.h"
#include "framework/util/AssetReferenceCache.h"
#include "tests/economy/tasks/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TempDir;
using testsupport::TestWorld;

// SaveNow writes the board under these keys, as the first test confirms by reading them back.
// Handwritten records must use the same keys, or the scene would not pick them up.
constexpr const char* kTasksKey = "TaskBoard/Managers:MultiMiniTaskSystem";
constexpr const char* kStageKey = "TaskBoard/Managers:MinitaskStageHandler";

// Passing the same saveDir to two worlds is what lets the second one see what the first one saved.
testsupport::TestWorldOptions BoardOptions(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "tasks";
    options.saveDir = saveDir;
    return options;
}

// Needs the TaskBoard scene to be loaded and an index that names an existing row, since both
// lookups are dereferenced directly. Rows count from 0.
MultiMiniTaskUI& BoardRow(TestWorld& tw, int index) {
    return *tw->scenes()
                .activeScene()
                .FindByPath("Canvas/Row" + std::to_string(index))
                ->GetComponent<MultiMiniTaskUI>();
}

// An empty row gives "-", so a comparison with a task id fails with a readable text instead of
// reading through a task that is not there.
std::string Shown(TestWorld& tw, int index) {
    const MultiMiniTaskUI& row = BoardRow(tw, index);
    return row.HasTask() ? row.miniTask->miniTaskSO->id() : std::string("-");
}

// Progress is kept in currentCount on the asset itself, so tests read it here. The id must exist
// in the content of this world.
MiniTaskSO& Asset(TestWorld& tw, const char* id) {
    return *tw->assets().Find<MiniTaskSO>(id);
}

// Uses a world without a scene, so the slots hold just the given records, and destroys it before
// the caller opens its own on the directory. A failed ASSERT_TRUE leaves this helper only; the
// calling test goes on.
void WriteSlots(const std::filesystem::path& saveDir,
                const std::vector<engine::SaveSlotStore::Record>& records) {
    TestWorld tw(BoardOptions(saveDir));
    ASSERT_TRUE(tw->slots().WriteAll(records));
}

TEST(MiniTaskSaves, TheChapterSystemAndTheStageComeBackFromTheSaveSlots) {
    TempDir saves;
    {
        TestWorld tw(BoardOptions(saves.path()));
        ASSERT_TRUE(tw.LoadScene("TaskBoard"));
        tw.Step();
        MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
        // A step of 100 is enough to finish task-earn, so the claim below moves it to the
        // completed list and frees row 0 for task-money.
        tasks.IncreaseStep("EarnMoney", 100);
        tw.StepSeconds(1.6);
        BoardRow(tw, 0).Claim();
        tasks.IncreaseStep("ConductBusTrip", 2);
        tasks.IncreaseStep("GetMoney", 400);
        ASSERT_EQ(Shown(tw, 0), "task-money");
        ASSERT_EQ(StageSystem::Instance()->currentTaskIndex, 1);
        tw->SaveNow();
        // A missing slot becomes an empty text, which fails the searches below instead of
        // throwing. The searched ids include their quotes, so a longer id that merely contains one
        // does not match.
        const std::string saved = tw->slots().Read(kTasksKey).value_or("");
        EXPECT_NE(saved.find("\"task-money\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"task-earn\""), std::string::npos) << saved;
        // The whole record is compared, so the field names and their order are part of what is
        // checked.
        EXPECT_EQ(tw->slots().Read(kStageKey), R"({"stageIndex":0,"taskIndex":1})");
    }
    // The first world is gone by now, so whatever this one knows about the progress came from the
    // save directory.
    TestWorld tw(BoardOptions(saves.path()));
    ASSERT_TRUE(tw.LoadScene("TaskBoard"));
    MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
    // The record is read while the scene loads, so the flag is set before the first frame although
    // the active list is still empty.
    EXPECT_TRUE(tasks.isLoaded);
    tw.Step();
    EXPECT_TRUE(tasks.activeMiniTasks.empty()) << "the slots are rebuilt a second after loading";
    tw.StepSeconds(1.1);
    EXPECT_EQ(Shown(tw, 0), "task-money");
    EXPECT_EQ(Shown(tw, 1), "task-trip");
    EXPECT_EQ(Asset(tw, "task-money").currentCount, 400);
    EXPECT_EQ(Asset(tw, "task-trip").currentCount, 2);
    // Pointers are compared: the saved ids must resolve to the assets of this world.
    EXPECT_EQ(tasks.completedMiniTasks, (std::vector<MiniTaskSO*>{&Asset(tw, "task-earn")}));
    EXPECT_EQ(BoardRow(tw, 1).count->text, "2/3");
    EXPECT_EQ(StageSystem::Instance()->currentTaskIndex, 1);
    // Without an amount the step counts one, taking the trip from 2 to its target of 3. This shows
    // that a restored task still reacts to progress.
    tasks.IncreaseStep("ConductBusTrip");
    EXPECT_EQ(Asset(tw, "task-trip").currentCount, 3);
}

// The saved value 3 equals the target of task-trip, so the task must be complete on restoring,
// with no further step to trigger it. Claiming it then gives row 0 to task-earn, which was neither
// active nor completed in the record.
TEST(MiniTaskSaves, ATaskSavedAtItsTargetComesBackReadyToClaim) {
    TempDir saves;
    WriteSlots(saves.path(), {{kTasksKey, R"({"activeMiniTasks":[{"key":"task-trip","value":3}],)"
                                          R"("chapterIndex":0,"completedMiniTasks":[]})"}});
    TestWorld tw(BoardOptions(saves.path()));
    ASSERT_TRUE(tw.LoadScene("TaskBoard"));
    tw.StepSeconds(1.4);
    MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
    ASSERT_EQ(tasks.activeMiniTasks.size(), 1U);
    EXPECT_TRUE(tasks.activeMiniTasks[0]->isCompleted);
    EXPECT_TRUE(BoardRow(tw, 0).claimGroup->interactable);
    BoardRow(tw, 0).Claim();
    EXPECT_EQ(tasks.completedMiniTasks, (std::vector<MiniTaskSO*>{&Asset(tw, "task-trip")}));
    EXPECT_EQ(Shown(tw, 0), "task-earn");
}

// Both records are damaged in each case, hence at least two errors; the lower bound leaves room
// for a record that reports more than one. The load flag stays false, and the board fills with its
// first two tasks as if nothing had been saved.
TEST(MiniTaskSaves, UnreadableRecordsAreLoggedAndTheBoardStartsFresh) {
    struct Case {
        const char* name;
        std::string tasks;
        std::string stage;
    };
    // 4294967296 is 2 to the power 32 and would turn into 0 if cut to 32 bits, which would pass
    // for a valid index; the error count is what tells rejection from such a cut.
    const std::vector<Case> cases = {
        {"not json", "{not json", "stage?"},
        {"wrong shapes", R"({"activeMiniTasks":7,"chapterIndex":"one","completedMiniTasks":[]})", "[1,2]"},
        {"missing fields", R"({"chapterIndex":0})", R"({"stageIndex":1})"},
        {"a chapter that does not exist",
         R"({"activeMiniTasks":[{"key":"task-trip","value":1}],"chapterIndex":9,"completedMiniTasks":[]})",
         R"({"stageIndex":"x","taskIndex":2})"},
        // Converting these to an int would be undefined.
        {"numbers beyond an int",
         R"({"activeMiniTasks":[{"key":"task-trip","value":1e300}],"chapterIndex":0,"completedMiniTasks":[]})",
         R"({"stageIndex":4294967296,"taskIndex":-1e20})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps records from one case out of the next.
        TempDir saves;
        WriteSlots(saves.path(), {{kTasksKey, c.tasks}, {kStageKey, c.stage}});
        // Opened after WriteSlots and before the world under test, so it covers the messages from
        // loading the scene.
        engine::LogCapture log;
        TestWorld tw(BoardOptions(saves.path()));
        ASSERT_TRUE(tw.LoadScene("TaskBoard"));
        tw.StepSeconds(1.2);
        EXPECT_GE(log.CountLevel(engine::LogLevel::Error), 2U);
        EXPECT_FALSE(MultiMiniTaskSystem::Instance()->isLoaded);
        EXPECT_EQ(Shown(tw, 0), "task-earn");
        EXPECT_EQ(Shown(tw, 1), "task-trip");
        EXPECT_EQ(StageSystem::Instance()->currentStageIndex, 0);
        EXPECT_EQ(StageSystem::Instance()->currentTaskIndex, 0);
    }
}

TEST(MiniTaskSaves, AnEmptyRecordIsReportedAsNoData) {
    TempDir saves;
    // The text null is valid JSON, so this is not a parse failure but a record without data, with
    // its own message. A single step is enough for the first task to appear, unlike a restored
    // board, which takes a second.
    WriteSlots(saves.path(), {{kTasksKey, "null"}});
    engine::LogCapture log;
    TestWorld tw(BoardOptions(saves.path()));
    ASSERT_TRUE(tw.LoadScene("TaskBoard"));
    tw.Step();
    EXPECT_EQ(log.Count("Save data is null"), 1U);
    EXPECT_EQ(Shown(tw, 0), "task-earn");
}

// The unknown id comes first on purpose. Its row stays empty and task-trip keeps row 1 instead of
// moving up, while the active list drops the unknown entry, so task-trip is at index 0 there. List
// positions and row numbers therefore differ after such a load.
TEST(MiniTaskSaves, ATaskTheCacheCannotResolveLeavesItsRowFaded) {
    TempDir saves;
    WriteSlots(
        saves.path(),
        {{kTasksKey, R"({"activeMiniTasks":[{"key":"task-gone","value":1},{"key":"task-trip","value":2}],)"
                     R"("chapterIndex":0,"completedMiniTasks":["task-gone"]})"}});
    TestWorld tw(BoardOptions(saves.path()));
    ASSERT_TRUE(tw.LoadScene("TaskBoard"));
    tw.StepSeconds(1.5);
    MultiMiniTaskSystem& tasks = *MultiMiniTaskSystem::Instance();
    EXPECT_FLOAT_EQ(BoardRow(tw, 0).taskGroup->alpha, 0.0F);
    EXPECT_EQ(Shown(tw, 1), "task-trip");
    ASSERT_EQ(tasks.activeMiniTasks.size(), 1U);
    EXPECT_EQ(tasks.activeMiniTasks[0]->miniTaskSO->id(), "task-trip");
    EXPECT_TRUE(tasks.completedMiniTasks.empty());
}

// The single-list system and the stage saver, built in code under the same names in every world.
struct SingleList {
    explicit SingleList(TestWorld& tw) {
        engine::World& world = tw.world();
        row = &tasktest::MakeRow<MiniTaskUI>(world, "Row");
        engine::SceneObject& holder = world.CreateObject("Tasks");
        // Inactive while its fields are filled, so that the system does not start before its row
        // and tasks are in place.
        holder.SetActive(false);
        system = holder.AddComponent<MiniTaskSystem>();
        system->miniTaskUIs = {row};
        for (int i = 0; i < 5; ++i) {
            system->miniTasks.push_back(tasktest::TaskOf(
                tasktest::AddTask(world, "main" + std::to_string(i), "Main" + std::to_string(i), 3)));
        }
        system->repeatables = {tasktest::TaskOf(tasktest::AddTask(world, "again", "Again", 4))};
        holder.SetActive(true);
        // No scene file is loaded here, so the restore has to be asked for, and only once the
        // system exists to receive its record.
        tw->saves().RestoreScene(tw->scenes().activeScene());
    }
    MiniTaskUI* row = nullptr;
    MiniTaskSystem* system = nullptr;
};

TEST(MiniTaskSaves, TheSingleListSystemKeepsItsPositionAndProgress) {
    TempDir saves;
    std::string savedText;
    {
        TestWorld tw(BoardOptions(saves.path()));
        SingleList list(tw);
        tw.Step();
        list.system->IncreaseStep("Main0");
        list.system->IncreaseStep("Main0");
        list.system->IncreaseStep("Main0");
        tw.StepSeconds(0.3);
        list.system->Claim();
        // The index is the position of the task on show: 2 goes with main2.
        ASSERT_EQ(list.system->index, 2);
        ASSERT_EQ(list.row->miniTask->miniTaskSO->id(), "main2");
        // One step of the three needed: it is saved as activeCounts [1] and comes back as "1/3" in
        // the row.
        list.system->IncreaseStep("Main2");
        tw->SaveNow();
        savedText = tw->slots().Read(tw->saves().SlotKeyOf(*list.system)).value_or("");
    }
    EXPECT_EQ(
        savedText,
        R"({"index":2,"repeatableIndex":0,"repeatableLoop":0,"swappedWithRepeatable":false,"activeCounts":[1]})");
    TestWorld tw(BoardOptions(saves.path()));
    SingleList list(tw);
    EXPECT_TRUE(list.system->isLoaded);
    tw.StepSeconds(1.1);
    ASSERT_TRUE(list.row->HasTask());
    EXPECT_EQ(list.row->miniTask->miniTaskSO->id(), "main2");
    EXPECT_EQ(list.row->miniTask->miniTaskSO->currentCount, 1);
    EXPECT_EQ(list.row->count->text, "1/3");
}

// The key is asked from a first world because the objects are built in code; the same names give
// the same key in the later world. The index is a text where a number belongs, which must cost
// exactly one error and leave main0 on show.
TEST(MiniTaskSaves, AnUnreadableSingleListRecordIsLoggedAndIgnored) {
    TempDir saves;
    std::string key;
    {
        TestWorld tw(BoardOptions(saves.path()));
        SingleList list(tw);
        key = tw->saves().SlotKeyOf(*list.system);
    }
    WriteSlots(saves.path(), {{key, R"({"index":"four"})"}});
    engine::LogCapture log;
    TestWorld tw(BoardOptions(saves.path()));
    SingleList list(tw);
    tw.Step();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1U);
    EXPECT_FALSE(list.system->isLoaded);
    EXPECT_EQ(list.row->miniTask->miniTaskSO->id(), "main0");
}

// A stage system and its saver on one object, restored by the time the constructor returns. Each
// of the two stages has parts of 2 + 2 + 2 tasks, matching its taskCount of 6, so a few AddValue
// calls stay inside a stage.
struct SavedStage {
    explicit SavedStage(TestWorld& tw) {
        engine::SceneObject& holder = tw->CreateObject("Stages");
        holder.SetActive(false);
        system = holder.AddComponent<StageSystem>();
        Stage stage;
        stage.taskChapterPartCounts = {2, 2, 2};
        stage.taskCount = 6;
        system->stages = {stage, stage};
        saver = holder.AddComponent<StageSystemSaver>();
        saver->stageSystem = system;
        holder.SetActive(true);
        key = tw->saves().SlotKeyOf(*saver);
        tw->saves().RestoreScene(tw->scenes().activeScene());
    }
    StageSystem* system = nullptr;
    StageSystemSaver* saver = nullptr;
    std::string key;
};

// SetStage(1) and two AddValue calls give stage 1, task 2. The second world is checked without a
// single step, because this saver restores the indices at once and not after a delay.
TEST(MiniTaskSaves, TheStageSaverWritesBothIndicesAndRestoresThemDirectly) {
    TempDir saves;
    {
        TestWorld tw(BoardOptions(saves.path()));
        SavedStage stage(tw);
        tw.Step();
        stage.system->SetStage(1);
        stage.system->AddValue();
        stage.system->AddValue();
        tw->SaveNow();
        EXPECT_EQ(tw->slots().Read(stage.key), R"({"currentStageIndex":1,"currentTaskIndex":2})");
    }
    TestWorld tw(BoardOptions(saves.path()));
    SavedStage stage(tw);
    EXPECT_EQ(stage.system->currentStageIndex, 1);
    EXPECT_EQ(stage.system->currentTaskIndex, 2);
}

TEST(MiniTaskSaves, AnUnreadableStageSaverRecordKeepsTheDefaults) {
    TempDir saves;
    std::string key;
    {
        TestWorld tw(BoardOptions(saves.path()));
        // The temporary is needed only for its key, which is taken before the temporary is
        // destroyed.
        key = SavedStage(tw).key;
    }
    WriteSlots(saves.path(), {{key, R"({"currentStageIndex":true})"}});
    engine::LogCapture log;
    TestWorld tw(BoardOptions(saves.path()));
    SavedStage stage(tw);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1U);
    EXPECT_EQ(stage.system->currentStageIndex, 0);
    EXPECT_EQ(stage.system->currentTaskIndex, 0);
}

} // namespace

namespace {

TEST(MiniTaskContent, EveryAuthoredTaskCanBeSavedAndResolvedByItsId) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    TestWorld tw(options);
    AssetReferenceCache* cache = tw->assets().Find<AssetReferenceCache>("minitask-cache");
    ASSERT_NE(cache, nullptr);
    // The cache has to be initialized before it is asked about references.
    cache->Initialize();
    const std::vector<MiniTaskSO*> tasks = tw->assets().FindAll<MiniTaskSO>();
    // With no tasks the loop would check nothing and the test would pass.
    ASSERT_FALSE(tasks.empty());
    for (MiniTaskSO* task : tasks) {
        SCOPED_TRACE(task->id());
        std::string id;
        // Goes from asset to id and back again. Comparing the resolved pointer with the task also
        // catches two tasks that share an id, since one of them would resolve to the other.
        ASSERT_TRUE(cache->CanReference(task, id));
        EXPECT_EQ(id, task->id());
        engine::Asset* resolved = nullptr;
        EXPECT_TRUE(cache->TryResolveReference(id, resolved));
        EXPECT_EQ(resolved, task);
        EXPECT_GT(task->count, 0);
        EXPECT_FALSE(task->taskName.empty());
    }
}

} // namespace
