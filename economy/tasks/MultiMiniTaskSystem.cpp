/*
 * Runs the tasks of one chapter through a set of slots, from first display through progress and
 * claim to the next task, and saves and restores that state. Slots hold pointers into chapters,
 * while the progress count lives on the task's asset, so slot, row and save all read the same
 * number. Progress reports end in ApplyCount, which announces completion; Claim then pays and
 * calls Next to refill the slot. A new run fills the slots from Start, a loaded one from
 * RestoreSlots after a delay, and InitChapter has to run before either.
 */
#include "economy/tasks/MultiMiniTaskSystem.h"

#include "economy/rewards/MoneyPopper.h"
#include "economy/tasks/MiniTaskRewardFormula.h"
#include "economy/tasks/MultiMiniTaskUI.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNumbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/util/AssetReferenceCache.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

constexpr int kRewardPops = 5;
constexpr float kRewardScatter = 100.0F;

// Limits a count to 0..target. The sum arrives in 64 bits so that adding a huge step cannot
// overflow: 8 of 10 plus INT_MAX still gives 10. A negative target is treated as 0, because
// std::clamp needs its lower bound not to exceed the upper one.
int ClampedCount(std::int64_t value, int target) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::max(target, 0)));
}

} // namespace

void MultiMiniTaskSystem::ChildAwake() {
    // Ready before the save slots restore this system.
    if (miniTaskCache) {
        miniTaskCache->Initialize();
    }
}

void MultiMiniTaskSystem::Start() {
    if (miniTaskUIs.empty()) {
        engine::Log::Error("MiniTaskUIs are not assigned in MiniTaskSystem");
    }
    if (chapters.empty()) {
        engine::Log::Error("No MiniTasks are assigned in MiniTaskSystem");
    }
    // After a load the slots belong to RestoreSlots; filling them here as well would append a
    // second set of tasks.
    if (!isLoaded && !chapters.empty()) {
        InitChapter(0);
        InitMiniTaskUIs();
    }
}

MultiMiniTaskUI* MultiMiniTaskSystem::Row(std::size_t index) const {
    return index < miniTaskUIs.size() ? miniTaskUIs[index].Get() : nullptr;
}

// Finds the row by the asset it shows rather than by slot number; null when no row shows it, which
// the callers accept.
MultiMiniTaskUI* MultiMiniTaskSystem::RowShowing(const MiniTaskSO* asset) const {
    for (const auto& ref : miniTaskUIs) {
        if (MultiMiniTaskUI* row = ref.Get(); row && row->IsEqual(asset)) {
            return row;
        }
    }
    return nullptr;
}

int MultiMiniTaskSystem::SlotOf(const MiniTaskSO* asset) const {
    for (std::size_t i = 0; i < activeMiniTasks.size(); ++i) {
        if (activeMiniTasks[i] && activeMiniTasks[i]->miniTaskSO == asset) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool MultiMiniTaskSystem::IsInSlot(const MiniTaskSO* asset) const {
    return SlotOf(asset) >= 0;
}

bool MultiMiniTaskSystem::IsClaimed(const MiniTaskSO* asset) const {
    return std::find(completedMiniTasks.begin(), completedMiniTasks.end(), asset) != completedMiniTasks.end();
}

MiniTask* MultiMiniTaskSystem::ChapterTaskWith(const MiniTaskSO* asset) const {
    for (MiniTask* task : miniTasks) {
        if (task->miniTaskSO == asset) {
            return task;
        }
    }
    return nullptr;
}

void MultiMiniTaskSystem::IncreaseStep(std::string key) {
    IncreaseStep(key, 1);
}

// Adds to every slot whose task has this key, so one report can advance several tasks. A negative
// count takes progress back, but not below 0.
void MultiMiniTaskSystem::IncreaseStep(const std::string& key, int count) {
    for (std::size_t i = 0; i < activeMiniTasks.size(); ++i) {
        MiniTask* task = activeMiniTasks[i];
        if (!task || !task->miniTaskSO || task->miniTaskSO->taskName != key || task->isCompleted ||
            task->IsMaxed()) {
            continue;
        }
        MiniTaskSO& asset = *task->miniTaskSO;
        ApplyCount(*task, RowShowing(&asset), static_cast<int>(i),
                   ClampedCount(static_cast<std::int64_t>(asset.currentCount) + count, asset.count));
    }
}

void MultiMiniTaskSystem::SetStep(MiniTaskSO* miniTaskSO, int count) {
    const int slot = SlotOf(miniTaskSO);
    MiniTask* task = slot >= 0 ? activeMiniTasks[static_cast<std::size_t>(slot)] : nullptr;
    if (!task || !miniTaskSO || task->isCompleted || task->IsMaxed()) {
        engine::Log::Info("MiniTask not found or already completed");
        return;
    }
    ApplyCount(*task, RowShowing(miniTaskSO), slot, ClampedCount(count, miniTaskSO->count));
}

// Looks for the slot by task name, not by asset, so the task passed in may be another object than
// the one in the slot. The first slot with that name decides whether the step is accepted and
// which index is announced; the count and the completion event go to the task passed in.
void MultiMiniTaskSystem::SetStep(MiniTask& miniTask, int count) {
    int slot = -1;
    for (std::size_t i = 0; miniTask.miniTaskSO && i < activeMiniTasks.size(); ++i) {
        const MiniTask* candidate = activeMiniTasks[i];
        if (candidate && candidate->miniTaskSO &&
            candidate->miniTaskSO->taskName == miniTask.miniTaskSO->taskName) {
            slot = static_cast<int>(i);
            break;
        }
    }
    const MiniTask* slotTask = slot >= 0 ? activeMiniTasks[static_cast<std::size_t>(slot)] : nullptr;
    if (!slotTask || slotTask->isCompleted || slotTask->IsMaxed()) {
        engine::Log::Info("MiniTask not found or already completed");
        return;
    }
    ApplyCount(miniTask, RowShowing(miniTask.miniTaskSO), slot,
               ClampedCount(count, miniTask.miniTaskSO->count));
}

// Expects a task with an asset and a count already limited by ClampedCount. The count is stored
// before the row is redrawn, so the row gets the new value.
void MultiMiniTaskSystem::ApplyCount(MiniTask& task, MultiMiniTaskUI* row, int slot, int newCount) {
    MiniTaskSO& asset = *task.miniTaskSO;
    asset.currentCount = newCount;
    if (row) {
        row->SetMiniTask(&task);
    }
    // Reaching the target does not set isCompleted; Claim does that, or RestoreSlots for a task
    // saved at its target. The task's own event fires before the system-wide one.
    if (asset.currentCount >= asset.count) {
        task.OnCompleteEvent.Invoke();
        OnMiniTaskComplete.Invoke(slot);
        ShowClaimFaceLater(row);
    }
}

void MultiMiniTaskSystem::ShowClaimFaceLater(MultiMiniTaskUI* row) {
    if (!row) {
        return;
    }
    // The row may be destroyed during the delay, so the callback holds a Ref and checks it again
    // instead of keeping the raw pointer.
    const engine::Ref<MultiMiniTaskUI> target(row);
    engine::Tween::DelayedCall(kClaimFaceDelaySeconds, [target] {
        if (MultiMiniTaskUI* shown = target.Get()) {
            shown->ActivateClaimButton();
        }
    }).SetLink(*row);
}

// Uses the argument only to find the slot; everything after that works on the slot's own task. A
// second claim of the same task finds no slot, since Next has replaced it, and pays nothing.
void MultiMiniTaskSystem::Claim(const MiniTask& miniTask) {
    const int slot = miniTask.miniTaskSO ? SlotOf(miniTask.miniTaskSO) : -1;
    if (slot < 0) {
        engine::Log::Info("No MiniTask to claim");
        return;
    }
    MiniTask& task = *activeMiniTasks[static_cast<std::size_t>(slot)];
    MiniTaskSO& asset = *task.miniTaskSO;
    // Recorded before Next runs, because Next passes over claimed tasks and would otherwise be
    // able to pick this one again later.
    completedMiniTasks.push_back(&asset);
    // Listeners run while the slot still holds the claimed task and its count is not yet reset.
    OnMiniTaskClaimed.Invoke(slot);
    MultiMiniTaskUI* row = RowShowing(&asset);
    asset.currentCount = 0;
    task.isCompleted = true;
    if (row) {
        row->DeactivateClaimButton();
    }
    PayReward(asset, row);
    Next(slot);
}

void MultiMiniTaskSystem::PayReward(const MiniTaskSO& asset, const MultiMiniTaskUI* row) {
    PopSettings settings;
    settings.count = kRewardPops;
    const MiniTaskRewardFormula* formula = rewardFormula.Get();
    // Without a formula the fixed reward of the asset is paid.
    settings.value = formula ? formula->CalculateReward(asset) : static_cast<float>(asset.reward);
    // The money starts at the row's icon, or at the row itself when it has no icon. Without a row
    // the source keeps its default and the reward is still paid.
    if (row) {
        const engine::Image* image = row->icon.Get();
        settings.source = image ? image->transform().position() : row->transform().position();
    }
    settings.scatterRange = kRewardScatter;
    settings.uiSpace = true;
    MoneyPopper::Spawn("Money", settings);
}

void MultiMiniTaskSystem::FillSlot(std::size_t slot, MiniTask* task) {
    // Growing fills the gap with empty slots: with one slot present, filling slot 3 gives four, of
    // which 1 and 2 are null.
    if (activeMiniTasks.size() <= slot) {
        activeMiniTasks.resize(slot + 1, nullptr);
    }
    activeMiniTasks[slot] = task;
}

// Gives the slot the first task in chapter order that is neither claimed nor in a slot. With tasks
// A, B, C, D and A, B, C in slots, claiming B leads to D. A missing row does not stop the slot
// from being filled or the start events from firing.
void MultiMiniTaskSystem::Next(int uiIndex) {
    if (uiIndex < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(uiIndex);
    MiniTask* next = nullptr;
    for (MiniTask* candidate : miniTasks) {
        if (!IsClaimed(candidate->miniTaskSO) && !IsInSlot(candidate->miniTaskSO)) {
            next = candidate;
            break;
        }
    }
    MultiMiniTaskUI* row = Row(slot);
    // With no task left the slot is emptied rather than erased, so the indices of the other slots
    // stay valid.
    if (!next) {
        if (slot < activeMiniTasks.size()) {
            activeMiniTasks[slot] = nullptr;
        }
        if (row) {
            row->Toggle(false);
        }
        return;
    }
    FillSlot(slot, next);
    if (row) {
        row->SetMiniTask(next);
    }
    next->OnStartEvent.Invoke();
    OnMiniTaskStart.Invoke(*next);
    if (!row) {
        return;
    }
    if (next->isCompleted) {
        ShowClaimFaceLater(row);
    } else {
        row->DeactivateClaimButton();
    }
}

// Points miniTasks at the tasks inside chapters, so chapters must not be resized afterwards. The
// slots are emptied because they point at the previous chapter's tasks; claimed tasks are kept. A
// bad index leaves no tasks at all but does not change chapterIndex.
void MultiMiniTaskSystem::InitChapter(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= chapters.size()) {
        engine::Log::Error("MultiMiniTaskSystem: there is no chapter " + std::to_string(index));
        miniTasks.clear();
        activeMiniTasks.clear();
        return;
    }
    chapterIndex = index;
    miniTasks.clear();
    for (MiniTask& task : chapters[static_cast<std::size_t>(index)].miniTasks) {
        miniTasks.push_back(&task);
    }
    activeMiniTasks.clear();
}

// Appends one slot per row, so it relies on InitChapter having emptied the slots first.
void MultiMiniTaskSystem::InitMiniTaskUIs() {
    std::size_t position = 0;
    for (const auto& ref : miniTaskUIs) {
        // The position carries over from row to row, so no entry is used twice. With A, B, C where
        // B is to be skipped, two rows get A and C.
        while (position < miniTasks.size() && miniTasks[position]->ShouldSkip()) {
            ++position;
        }
        if (position >= miniTasks.size()) {
            engine::Log::Error("No MiniTasks are available to start in MiniTaskSystem");
            return;
        }
        MiniTask* task = miniTasks[position];
        if (MultiMiniTaskUI* row = ref.Get()) {
            row->SetMiniTask(task);
            row->Toggle(true);
        }
        // A row reference that is empty still takes a task and a slot, which keeps slot and row
        // numbers equal.
        activeMiniTasks.push_back(task);
        OnMiniTaskStart.Invoke(*task);
        if (task->hasOnStartEvent) {
            task->OnStartEvent.Invoke();
        }
        ++position;
    }
}

// Has to use the same source of ids as Resolve, the cache if there is one and the asset's own id
// otherwise, or saved tasks could not be found again.
std::string MultiMiniTaskSystem::IdOf(const MiniTaskSO* asset) {
    std::string id;
    if (miniTaskCache) {
        miniTaskCache->CanReference(asset, id);
    } else if (asset) {
        id = asset->id();
    }
    return id;
}

MiniTaskSO* MultiMiniTaskSystem::Resolve(const std::string& id) {
    if (miniTaskCache) {
        engine::Asset* asset = nullptr;
        miniTaskCache->TryResolveReference(id, asset);
        // The cast gives null both for an unknown id and for an asset of another type.
        return dynamic_cast<MiniTaskSO*>(asset);
    }
    return world().assets().Find<MiniTaskSO>(id);
}

std::string MultiMiniTaskSystem::Write(const MultiMiniTaskSystemSave& save) {
    nlohmann::ordered_json active = nlohmann::ordered_json::array();
    for (const auto& [asset, count] : save.activeMiniTasks) {
        active.push_back({{"key", IdOf(asset)}, {"value", count}});
    }
    nlohmann::ordered_json completed = nlohmann::ordered_json::array();
    for (const MiniTaskSO* asset : save.completedMiniTasks) {
        completed.push_back(IdOf(asset));
    }
    nlohmann::ordered_json record;
    record["activeMiniTasks"] = std::move(active);
    record["chapterIndex"] = save.chapterIndex;
    record["completedMiniTasks"] = std::move(completed);
    return record.dump();
}

bool MultiMiniTaskSystem::Read(const std::string& text, MultiMiniTaskSystemSave& save) {
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        // Parsed into a local record and moved out at the end, so a failure halfway leaves the
        // caller's record untouched.
        MultiMiniTaskSystemSave read;
        for (const auto& entry : record.at("activeMiniTasks")) {
            // An id that no longer resolves is kept as a null entry, so the later entries keep
            // their positions. Unresolved claimed tasks are simply dropped below, as their order
            // carries no position.
            read.activeMiniTasks.emplace_back(Resolve(entry.at("key").get<std::string>()),
                                              engine::WholeNumber<int>(entry.at("value")));
        }
        read.chapterIndex = engine::WholeNumber<int>(record.at("chapterIndex"));
        for (const auto& id : record.at("completedMiniTasks")) {
            if (MiniTaskSO* asset = Resolve(id.get<std::string>())) {
                read.completedMiniTasks.push_back(asset);
            }
        }
        save = std::move(read);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("MultiMiniTaskSystem: the saved text is not a mini-task record: ") +
                           error.what());
        return false;
    }
}

std::string MultiMiniTaskSystem::OnSave() {
    MultiMiniTaskSystemSave save;
    for (const MiniTask* task : activeMiniTasks) {
        if (task && task->miniTaskSO) {
            save.activeMiniTasks.emplace_back(task->miniTaskSO, task->miniTaskSO->currentCount);
        }
    }
    save.chapterIndex = chapterIndex;
    save.completedMiniTasks = completedMiniTasks;
    return Write(save);
}

void MultiMiniTaskSystem::OnLoad(const std::string& data) {
    MultiMiniTaskSystemSave save;
    if (data.empty() || data == "null" || !Read(data, save)) {
        engine::Log::Info("Save data is null");
        return;
    }
    // Checked before any state changes: a rejected save leaves isLoaded false, and Start can then
    // begin with chapter 0.
    if (save.chapterIndex < 0 || static_cast<std::size_t>(save.chapterIndex) >= chapters.size()) {
        engine::Log::Error("MultiMiniTaskSystem: saved chapter " + std::to_string(save.chapterIndex) +
                           " does not exist; the save is ignored");
        return;
    }
    completedMiniTasks = std::move(save.completedMiniTasks);
    InitChapter(save.chapterIndex);
    isLoaded = true;
    StartRoutine(RestoreSlots(std::move(save.activeMiniTasks)));
}

// Takes the list by value because the routine continues after OnLoad has returned, and a reference
// would then dangle.
engine::Routine MultiMiniTaskSystem::RestoreSlots(std::vector<std::pair<MiniTaskSO*, int>> saved) {
    co_await engine::WaitSeconds{kRestoreDelaySeconds};
    // Entries beyond the number of rows are ignored: four saved tasks with three rows restore
    // three.
    const std::size_t restored = std::min(saved.size(), miniTaskUIs.size());
    for (std::size_t k = 0; k < restored; ++k) {
        const auto [asset, count] = saved[k];
        MultiMiniTaskUI* row = Row(k);
        MiniTask* task = asset ? ChapterTaskWith(asset) : nullptr;
        if (!task) {
            if (asset) {
                engine::Log::Warning("MultiMiniTaskSystem: saved task '" + asset->id() +
                                     "' is not in the current chapter");
            }
            if (row) {
                row->Toggle(false);
            }
            continue;
        }
        asset->currentCount = count;
        // A task saved at its target, such as 10 of 10, comes back as completed and shows its
        // claim button at once. Its completion events are not fired again.
        if (asset->currentCount == asset->count) {
            task->isCompleted = true;
        }
        if (row) {
            row->SetMiniTask(task);
        }
        activeMiniTasks.push_back(task);
        OnMiniTaskStart.Invoke(*task);
        if (task->hasOnStartEvent) {
            task->OnStartEvent.Invoke();
        }
        if (!row) {
            continue;
        }
        if (task->isCompleted) {
            row->ActivateClaimButton();
        } else {
            row->DeactivateClaimButton();
        }
    }
}
