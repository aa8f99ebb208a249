/*
 * Describes the task, stage and completer types to the type registry, so that the listed fields
 * and methods are known there by string name. One public function hands the same registry to five
 * file-local helpers, which keep no state of their own. Each entry pairs a string with a member
 * pointer. Renaming a member breaks the build here until the pointer is updated, but the string
 * keeps its old spelling until someone edits it too. The helpers are free functions, so protected
 * hooks such as the completers' Awake can't be listed.
 */
#include "economy/tasks/TasksTypes.h"

#include "economy/rewards/RewardSO.h"
#include "economy/stations/Workstation.h"
#include "economy/tasks/MiniTaskRewardFormula.h"
#include "economy/tasks/MiniTaskSystem.h"
#include "economy/tasks/MiniTaskUI.h"
#include "economy/tasks/MinitaskStageHandler.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "economy/tasks/SideUpgradeCompleter.h"
#include "economy/tasks/StageMilestoneHandler.h"
#include "economy/tasks/StageMilestoneUI.h"
#include "economy/tasks/StageSliderHandler.h"
#include "economy/tasks/StageSliderUI.h"
#include "economy/tasks/StageSystem.h"
#include "economy/tasks/StageSystemSaver.h"
#include "economy/tasks/WorkstationUnlockedCompleter.h"
#include "economy/tasks/WorkstationUpgradeCompleter.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/util/AssetReferenceCache.h"

namespace {

// Holds the data types without behaviour of their own in this list: no operation is registered for
// them, only fields.
void RegisterTaskRecords(engine::TypeRegistry& registry) {
    // Registered as an asset, unlike the structs below. The completers refer to it by pointer, so
    // a change to one object is seen by everyone holding that pointer. The count field is the step
    // that the unlock completer sets to finish a task.
    registry.Asset<MiniTaskSO>("MiniTaskSO")
        .Field("taskName", &MiniTaskSO::taskName)
        .Field("description", &MiniTaskSO::description)
        .Field("icon", &MiniTaskSO::icon)
        .Field("count", &MiniTaskSO::count)
        .Field("currentCount", &MiniTaskSO::currentCount)
        .Field("reward", &MiniTaskSO::reward)
        .Field("workstationName", &MiniTaskSO::workstationName)
        .Field("isSideUpgradeRelated", &MiniTaskSO::isSideUpgradeRelated);
    // The flags and the values they go with, such as overrideCamera with camera or hasOnStartEvent
    // with OnStartEvent, are separate fields. Registration does not tie them together, so setting
    // one leaves the other as it was.
    registry.Struct<MiniTask>("MiniTask")
        .Field("miniTaskSO", &MiniTask::miniTaskSO)
        .Field("target", &MiniTask::target)
        .Field("targetOrder", &MiniTask::targetOrder)
        .Field("overrideCamera", &MiniTask::overrideCamera)
        .Field("camera", &MiniTask::camera)
        .Field("isCompleted", &MiniTask::isCompleted)
        .Field("focusOnStart", &MiniTask::focusOnStart)
        .Field("hasGoalPath", &MiniTask::hasGoalPath)
        .Field("skippable", &MiniTask::skippable)
        .Field("reverseActive", &MiniTask::reverseActive)
        .Field("skipIfActive", &MiniTask::skipIfActive)
        .Field("hasOnStartEvent", &MiniTask::hasOnStartEvent)
        .Field("OnStartEvent", &MiniTask::OnStartEvent)
        .Field("hasOnCompleteEvent", &MiniTask::hasOnCompleteEvent)
        .Field("OnCompleteEvent", &MiniTask::OnCompleteEvent);
    registry.Struct<Chapter>("Chapter").Field("miniTasks", &Chapter::miniTasks);
    registry.Struct<FormulaRange>("FormulaRange")
        .Field("MinLevel", &FormulaRange::MinLevel)
        .Field("MaxLevel", &FormulaRange::MaxLevel)
        .Field("mult", &FormulaRange::mult);
    // Links a name to a workstation. It is registered in this first pass, ahead of the
    // MultiMiniTaskUI component that has a nameToWorkstations field.
    registry.Struct<NameToWorkstation>("NameToWorkstation")
        .Field("name", &NameToWorkstation::name)
        .Field("workstation", &NameToWorkstation::workstation);
}

// The shared row comes first, then the two row kinds that name it as their base.
void RegisterTaskRows(engine::TypeRegistry& registry) {
    // Members listed here belong to the common row. A field that both row kinds need goes in this
    // list once, not in the two lists below.
    registry.Component<MiniTaskRow>("MiniTaskRow")
        .Field("description", &MiniTaskRow::description)
        .Field("count", &MiniTaskRow::count)
        .Field("countSlider", &MiniTaskRow::countSlider)
        .Field("reward", &MiniTaskRow::reward)
        .Field("icon", &MiniTaskRow::icon)
        .Field("hand", &MiniTaskRow::hand)
        .Field("taskGroup", &MiniTaskRow::taskGroup)
        .Field("claimGroup", &MiniTaskRow::claimGroup)
        .Field("claimButton", &MiniTaskRow::claimButton)
        .Field("focusButton", &MiniTaskRow::focusButton)
        .Field("searchIcon", &MiniTaskRow::searchIcon)
        .Field("isFocused", &MiniTaskRow::isFocused)
        .Field("disableHand", &MiniTaskRow::disableHand)
        .Operation("Claim", &MiniTaskRow::Claim)
        .Operation("Focus", &MiniTaskRow::Focus)
        .Operation("ActivateClaimButton", &MiniTaskRow::ActivateClaimButton)
        .Operation("DeactivateClaimButton", &MiniTaskRow::DeactivateClaimButton)
        .Operation("Toggle", &MiniTaskRow::Toggle)
        .Operation("ToggleHand", &MiniTaskRow::ToggleHand)
        .Operation("OnIdle", &MiniTaskRow::OnIdle)
        .Operation("OnIdleExit", &MiniTaskRow::OnIdleExit);
    // Base links this type to the row's entry, so only the field it adds is listed.
    registry.Component<MultiMiniTaskUI>("MultiMiniTaskUI")
        .Base<MiniTaskRow>()
        .Field("nameToWorkstations", &MultiMiniTaskUI::nameToWorkstations);
    // Adds no field or operation to those of the row, yet still needs its own entry to be known
    // under its own name.
    registry.Component<MiniTaskUI>("MiniTaskUI").Base<MiniTaskRow>();
}

void RegisterTaskSystems(engine::TypeRegistry& registry) {
    using Multi = MultiMiniTaskSystem;
    // Only its fields are listed, so the calculation itself can't be called through this
    // registration.
    registry.Component<MiniTaskRewardFormula>("MiniTaskRewardFormula")
        .Field("formulaRanges", &MiniTaskRewardFormula::formulaRanges)
        .Field("workstations", &MiniTaskRewardFormula::workstations)
        .Field("equation", &MiniTaskRewardFormula::equation);
    // The alias only shortens the member pointers; the registered name is still the full string.
    // IncreaseStep is overloaded, and its bare address would be ambiguous, so the cast picks the
    // form that takes just a string. The form with an amount, which the vault uses, and SetStep,
    // which the completers use, are called from C++ and are not listed.
    registry.Component<Multi>("MultiMiniTaskSystem")
        .Field("dontDestroyOnLoad", &Multi::dontDestroyOnLoad)
        .Field("miniTaskUIs", &Multi::miniTaskUIs)
        .Field("chapters", &Multi::chapters)
        .Field("miniTaskCache", &Multi::miniTaskCache)
        .Field("rewardFormula", &Multi::rewardFormula)
        .Field("OnMiniTaskStart", &Multi::OnMiniTaskStart)
        .Field("OnMiniTaskComplete", &Multi::OnMiniTaskComplete)
        .Field("OnMiniTaskClaimed", &Multi::OnMiniTaskClaimed)
        .Field("chapterIndex", &Multi::chapterIndex)
        .Operation("IncreaseStep", static_cast<void (Multi::*)(std::string)>(&Multi::IncreaseStep))
        .Operation("Next", &Multi::Next)
        .Operation("InitChapter", &Multi::InitChapter)
        .Operation("InitMiniTaskUIs", &Multi::InitMiniTaskUIs);
    // This system keeps its position in index and repeatableIndex, where the one above lists
    // chapterIndex. The cast again selects the IncreaseStep that takes a single string, and the
    // other operations need none.
    registry.Component<MiniTaskSystem>("MiniTaskSystem")
        .Field("dontDestroyOnLoad", &MiniTaskSystem::dontDestroyOnLoad)
        .Field("miniTaskUIs", &MiniTaskSystem::miniTaskUIs)
        .Field("miniTasks", &MiniTaskSystem::miniTasks)
        .Field("repeatables", &MiniTaskSystem::repeatables)
        .Field("OnMiniTaskStart", &MiniTaskSystem::OnMiniTaskStart)
        .Field("OnMiniTaskComplete", &MiniTaskSystem::OnMiniTaskComplete)
        .Field("index", &MiniTaskSystem::index)
        .Field("repeatableIndex", &MiniTaskSystem::repeatableIndex)
        .Field("repeatableLoop", &MiniTaskSystem::repeatableLoop)
        .Field("swappedWithRepeatable", &MiniTaskSystem::swappedWithRepeatable)
        .Operation("IncreaseStep",
                   static_cast<void (MiniTaskSystem::*)(std::string)>(&MiniTaskSystem::IncreaseStep))
        .Operation("Claim", &MiniTaskSystem::Claim)
        .Operation("Next", &MiniTaskSystem::Next)
        .Operation("CalculateNext", &MiniTaskSystem::CalculateNext)
        .Operation("IsCompleted", &MiniTaskSystem::IsCompleted);
}

void RegisterCompleters(engine::TypeRegistry& registry) {
    // OnUpgradePurchased is listed as an operation, so it can be bound by name; taskName,
    // sideUpgradeIndex and miniTaskSO are the values to set per component.
    registry.Component<SideUpgradeCompleter>("SideUpgradeCompleter")
        .Field("taskName", &SideUpgradeCompleter::taskName)
        .Field("sideUpgradeIndex", &SideUpgradeCompleter::sideUpgradeIndex)
        .Field("miniTaskSO", &SideUpgradeCompleter::miniTaskSO)
        .Operation("OnUpgradePurchased", &SideUpgradeCompleter::OnUpgradePurchased);
    // Check takes no argument and tests the station by itself, so calling it by name at a wrong
    // moment does nothing. OnMiniTaskStart is not listed, as Awake subscribes it in code.
    registry.Component<WorkstationUnlockedCompleter>("WorkstationUnlockedCompleter")
        .Field("workstation", &WorkstationUnlockedCompleter::workstation)
        .Field("miniTaskSO", &WorkstationUnlockedCompleter::miniTaskSO)
        .Operation("Check", &WorkstationUnlockedCompleter::Check);
    // The task is found by comparing taskName with the started task's name, so the text has to
    // match exactly. The airport field refers to a Workstation, whatever its name suggests.
    registry.Component<WorkstationUpgradeCompleter>("WorkstationUpgradeCompleter")
        .Field("taskName", &WorkstationUpgradeCompleter::taskName)
        .Field("airport", &WorkstationUpgradeCompleter::airport);
}

// Small parts are registered before what holds them: the stage record, then slider and milestone
// views with their handlers, then the system that refers to both handlers.
void RegisterStages(engine::TypeRegistry& registry) {
    // In a new Stage both lists have three elements, with zero counts and null rewards, until data
    // replaces them.
    registry.Struct<Stage>("Stage")
        .Field("taskChapterPartCounts", &Stage::taskChapterPartCounts)
        .Field("rewards", &Stage::rewards)
        .Field("taskCount", &Stage::taskCount);
    registry.Component<StageSliderUI>("StageSliderUI")
        .Field("slider", &StageSliderUI::slider)
        .Field("taskProgressTMP", &StageSliderUI::taskProgressTMP);
    registry.Component<StageSliderHandler>("StageSliderHandler")
        .Field("sliderUIs", &StageSliderHandler::sliderUIs);
    // SetDoneStatus and Pop can be called by name on a single milestone, without going through the
    // handler.
    registry.Component<StageMilestoneUI>("StageMilestoneUI")
        .Field("prizeIconObject", &StageMilestoneUI::prizeIconObject)
        .Field("doneIconObject", &StageMilestoneUI::doneIconObject)
        .Field("prizeIconImage", &StageMilestoneUI::prizeIconImage)
        .Field("prizeIconTMP", &StageMilestoneUI::prizeIconTMP)
        .Operation("SetDoneStatus", &StageMilestoneUI::SetDoneStatus)
        .Operation("Pop", &StageMilestoneUI::Pop);
    registry.Component<StageMilestoneHandler>("StageMilestoneHandler")
        .Field("stageMilestoneUIs", &StageMilestoneHandler::stageMilestoneUIs);
    // The first field is not declared in StageSystem but inherited from its singleton base.
    // CheckReward and CheckNextStage are public too, yet are left off the operation list, and the
    // delay constants are static, so they are no per-object fields. The two index fields are the
    // same ones that the saver reads and overwrites.
    registry.Component<StageSystem>("StageSystem")
        .Field("dontDestroyOnLoad", &StageSystem::dontDestroyOnLoad)
        .Field("stageTMP", &StageSystem::stageTMP)
        .Field("stageSliderHandler", &StageSystem::stageSliderHandler)
        .Field("stageMilestoneHandler", &StageSystem::stageMilestoneHandler)
        .Field("currentStageIndex", &StageSystem::currentStageIndex)
        .Field("currentTaskIndex", &StageSystem::currentTaskIndex)
        .Field("stages", &StageSystem::stages)
        .Operation("UpdateStageUI", &StageSystem::UpdateStageUI)
        .Operation("UpdateTaskProgress", &StageSystem::UpdateTaskProgress)
        .Operation("AddValue", &StageSystem::AddValue)
        .Operation("NextStage", &StageSystem::NextStage)
        .Operation("SetStage", &StageSystem::SetStage)
        .Operation("SetValue", &StageSystem::SetValue);
    // Has operations but no listed fields, so there is nothing to set on it through the registry.
    registry.Component<MinitaskStageHandler>("MinitaskStageHandler")
        .Operation("AddTaskIndex", &MinitaskStageHandler::AddTaskIndex)
        .Operation("IncreaseStepGetMoney", &MinitaskStageHandler::IncreaseStepGetMoney);
    // Only the link to the system is listed. The saved indices travel as JSON text, whose keys are
    // spelled out in the saver's own code and don't depend on the names registered here.
    registry.Component<StageSystemSaver>("StageSystemSaver")
        .Field("stageSystem", &StageSystemSaver::stageSystem);
}

} // namespace

void RegisterTasksTypes(engine::TypeRegistry& registry) {
    // Records go first and the components follow. A new type belongs in the helper for its group,
    // and a new helper has no effect until it is called here.
    RegisterTaskRecords(registry);
    RegisterTaskRows(registry);
    RegisterTaskSystems(registry);
    RegisterCompleters(registry);
    RegisterStages(registry);
}
