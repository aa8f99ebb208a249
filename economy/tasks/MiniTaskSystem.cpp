/*
 * Keeps the row slots filled with mini tasks, counts their steps, pays for claimed ones and saves
 * the position reached. Tasks come from the main list; when that runs out or its next task has an
 * inactive target, swappedWithRepeatable switches to a looping list of repeatables. Start fills
 * the slots in a fresh game, while OnLoad leaves that to the delayed RestoreSlots. After that,
 * IncreaseStep completes tasks, and Claim empties a slot and has Next refill it. The slots hold
 * pointers into the two task lists, so those lists must not be reallocated or reordered while a
 * slot is in use.
 */
#include "economy/tasks/MiniTaskSystem.h"

#include "economy/rewards/MoneyPopper.h"
#include "economy/tasks/MiniTaskUI.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonNumbers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int kRewardPops = 5;
constexpr const char* kNotFound = "<color=#FF0000>MiniTask not found or already completed</color>";

} // namespace

std::string MiniTaskSystemSave::ToJson() const {
    nlohmann::ordered_json record;
    record["index"] = index;
    record["repeatableIndex"] = repeatableIndex;
    record["repeatableLoop"] = repeatableLoop;
    record["swappedWithRepeatable"] = swappedWithRepeatable;
    record["activeCounts"] = activeCounts;
    return record.dump();
}

// Reads every key with at, so a missing one throws. The catch then drops the half-filled record
// and returns nothing, never a partial save.
std::optional<MiniTaskSystemSave> MiniTaskSystemSave::FromJson(const std::string& text) {
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        MiniTaskSystemSave save;
        save.index = engine::WholeNumber<int>(record.at("index"));
        save.repeatableIndex = engine::WholeNumber<int>(record.at("repeatableIndex"));
        save.repeatableLoop = engine::WholeNumber<int>(record.at("repeatableLoop"));
        save.swappedWithRepeatable = record.at("swappedWithRepeatable").get<bool>();
        for (const auto& count : record.at("activeCounts")) {
            save.activeCounts.push_back(engine::WholeNumber<int>(count));
        }
        return save;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("MiniTaskSystem: the saved text is not a mini-task record: ") +
                           error.what());
        return std::nullopt;
    }
}

MiniTaskUI* MiniTaskSystem::Row(std::size_t slot) const {
    return slot < miniTaskUIs.size() ? miniTaskUIs[slot].Get() : nullptr;
}

MiniTask* MiniTaskSystem::Slot(std::size_t slot) const {
    return slot < activeMiniTasks.size() ? activeMiniTasks[slot] : nullptr;
}

void MiniTaskSystem::PutInSlot(std::size_t slot, MiniTask* task) {
    if (activeMiniTasks.size() <= slot) {
        activeMiniTasks.resize(slot + 1, nullptr);
    }
    activeMiniTasks[slot] = task;
}

bool MiniTaskSystem::MainIndexInside() const {
    return index >= 0 && static_cast<std::size_t>(index) < miniTasks.size();
}

// Can leave index equal to the list size, which MainIndexInside reports as run dry, so callers
// test again afterwards.
void MiniTaskSystem::SkipMainTasks() {
    while (MainIndexInside() && miniTasks[static_cast<std::size_t>(index)].ShouldSkip()) {
        ++index;
    }
}

// Passing the end counts as one loop: with three repeatables, index 2 moves to 0 and
// repeatableLoop rises by one.
void MiniTaskSystem::AdvanceRepeatable() {
    ++repeatableIndex;
    if (repeatableIndex < 0 || static_cast<std::size_t>(repeatableIndex) >= repeatables.size()) {
        repeatableIndex = 0;
        ++repeatableLoop;
    }
}

void MiniTaskSystem::ServeRepeatable(std::size_t slot) {
    if (repeatables.empty()) {
        PutInSlot(slot, nullptr);
        return;
    }
    // An index outside the list restarts at 0 without counting as a loop.
    if (repeatableIndex < 0 || static_cast<std::size_t>(repeatableIndex) >= repeatables.size()) {
        repeatableIndex = 0;
    }
    PutInSlot(slot, &repeatables[static_cast<std::size_t>(repeatableIndex)]);
}

// Picks the task for a slot from the current positions. It does not step past the task last
// served; Next does that before calling.
void MiniTaskSystem::CalculateNext(int uiIndex) {
    const auto slot = static_cast<std::size_t>(uiIndex);
    if (swappedWithRepeatable) {
        const MiniTask* main = MainIndexInside() ? &miniTasks[static_cast<std::size_t>(index)] : nullptr;
        // The main list takes over again once its waiting task can be skipped or its target is no
        // longer inactive. Control then falls through to the main-list code below.
        if (main && (main->ShouldSkip() || !main->TargetIsInactive())) {
            swappedWithRepeatable = false;
        } else {
            const int loopAtStart = repeatableLoop;
            // The wrap limit ends the search when every repeatable asks to be skipped; the one at
            // the current index is then served anyway.
            while (!repeatables.empty() && repeatableLoop - loopAtStart < kMaxRepeatableWraps &&
                   repeatables[static_cast<std::size_t>(std::max(repeatableIndex, 0))].ShouldSkip()) {
                AdvanceRepeatable();
            }
            ServeRepeatable(slot);
            MiniTask* served = Slot(slot);
            if (served && served->miniTaskSO && repeatableLoop >= 1) {
                // From the second pass on, the target count is drawn at random. It is written to
                // the shared asset, so everything that reads the asset sees the new count.
                served->miniTaskSO->count = world().random().Range(1, 3);
            }
            return;
        }
    }
    const bool mainRunDry = !MainIndexInside();
    if (mainRunDry || (!miniTasks[static_cast<std::size_t>(index)].ShouldSkip() &&
                       miniTasks[static_cast<std::size_t>(index)].TargetIsInactive())) {
        // index stays where it is, so the waiting main task is looked at again on a later call.
        swappedWithRepeatable = true;
        ServeRepeatable(slot);
        return;
    }
    SkipMainTasks();
    if (!MainIndexInside()) {
        // Every remaining main task was skipped: serve repeatables until the list has more to offer.
        swappedWithRepeatable = true;
        ServeRepeatable(slot);
        return;
    }
    PutInSlot(slot, &miniTasks[static_cast<std::size_t>(index)]);
}

void MiniTaskSystem::ShowFace(std::size_t slot, const MiniTask& task) {
    MiniTaskUI* row = Row(slot);
    if (!row) {
        return;
    }
    if (task.isCompleted) {
        row->ActivateClaimButton();
    } else {
        row->DeactivateClaimButton();
    }
}

// The row is filled before OnStartEvent runs, so a listener finds it already showing the task. The
// event fires even when the slot has no row.
void MiniTaskSystem::ShowInRow(std::size_t slot, MiniTask& task, bool announce) {
    MiniTaskUI* row = Row(slot);
    if (row) {
        row->SetMiniTask(&task);
    }
    if (announce) {
        task.OnStartEvent.Invoke();
    }
    if (row && task.focusOnStart) {
        row->Focus();
    }
}

// Steps past the old task in whichever list is being served, then fills the slot. Both lists must
// have entries, otherwise it logs and leaves the slot as it is.
void MiniTaskSystem::Next(int uiIndex) {
    if (miniTasks.empty()) {
        engine::Log::Info("No more tasks");
        return;
    }
    if (repeatables.empty()) {
        engine::Log::Info("No repeatable tasks available");
        return;
    }
    if (swappedWithRepeatable) {
        AdvanceRepeatable();
    } else if (MainIndexInside()) {
        ++index;
    }
    CalculateNext(uiIndex);
    const auto slot = static_cast<std::size_t>(uiIndex);
    if (MiniTaskUI* row = Row(slot)) {
        row->disableHand = index > kHandIndexLimit;
    }
    if (MiniTask* task = Slot(slot)) {
        ShowInRow(slot, *task, true);
        ShowFace(slot, *task);
    }
}

void MiniTaskSystem::UpdateHands() {
    for (const auto& ref : miniTaskUIs) {
        if (MiniTaskUI* row = ref.Get()) {
            row->disableHand = index > kHandIndexLimit;
        }
    }
}

void MiniTaskSystem::Start() {
    if (miniTaskUIs.empty()) {
        engine::Log::Error("MiniTaskUIs are not assigned in MiniTaskSystem");
    }
    if (miniTasks.empty()) {
        engine::Log::Error("No MiniTasks are assigned in MiniTaskSystem");
    }
    // After a successful load, RestoreSlots fills the rows. A save that could not be read leaves
    // isLoaded unset, and the game starts from the main list.
    if (isLoaded) {
        return;
    }
    for (std::size_t slot = 0; slot < miniTaskUIs.size(); ++slot) {
        SkipMainTasks();
        if (!MainIndexInside()) {
            engine::Log::Error("Not enough MiniTasks to assign to all MiniTaskUIs");
            break;
        }
        MiniTask& task = miniTasks[static_cast<std::size_t>(index)];
        PutInSlot(slot, &task);
        ShowInRow(slot, task, true);
        ++index;
    }
    UpdateHands();
}

// The key is a copy, so it stays the same while event handlers run. The loop goes by index and
// rereads the size, so a handler may also grow the slot list.
void MiniTaskSystem::IncreaseStep(std::string key) {
    for (std::size_t slot = 0; slot < activeMiniTasks.size(); ++slot) {
        MiniTask* task = activeMiniTasks[slot];
        if (!task || !task->miniTaskSO || task->miniTaskSO->taskName != key || task->isCompleted) {
            engine::Log::Info(kNotFound);
            continue;
        }
        MiniTaskSO& asset = *task->miniTaskSO;
        asset.currentCount += 1;
        MiniTaskUI* row = Row(slot);
        if (row) {
            // Refreshed before the reset below, while the asset still holds the full count. With a
            // count of 3, the third step shows 3 and then returns the asset to 0.
            row->SetMiniTask(task);
        }
        if (asset.currentCount < asset.count) {
            continue;
        }
        asset.currentCount = 0;
        // A repeatable is not flagged, because it comes round again and the isCompleted test above
        // would then ignore its steps.
        if (!swappedWithRepeatable) {
            task->isCompleted = true;
        }
        task->OnCompleteEvent.Invoke();
        OnMiniTaskComplete.Invoke(index);
        if (row) {
            // The reference is resolved only when the delay ends, so a row that is gone by then is
            // passed over.
            const engine::Ref<MiniTaskUI> target(row);
            engine::Tween::DelayedCall(kClaimFaceDelaySeconds, [target] {
                if (MiniTaskUI* shown = target.Get()) {
                    shown->ActivateClaimButton();
                }
            }).SetLink(*row);
        }
    }
}

void MiniTaskSystem::IncreaseStep(const MiniTaskSO* key) {
    if (key) {
        IncreaseStep(key->taskName);
    }
}

bool MiniTaskSystem::IsCompleted(int taskIndex) const {
    return taskIndex < index;
}

void MiniTaskSystem::Claim() {
    for (std::size_t slot = 0; slot < activeMiniTasks.size(); ++slot) {
        const MiniTask* task = activeMiniTasks[slot];
        if (!task || !task->miniTaskSO || (!swappedWithRepeatable && !task->isCompleted)) {
            continue;
        }
        PopSettings settings;
        settings.count = kRewardPops;
        settings.value = static_cast<float>(task->miniTaskSO->reward);
        if (const MiniTaskUI* row = Row(slot)) {
            const engine::Image* image = row->icon.Get();
            settings.source = image ? image->transform().position() : row->transform().position();
        }
        settings.uiSpace = true;
        MoneyPopper::Spawn("Money", settings);
        // Emptied before Next, which may return without refilling it; a paid task is then not left
        // in the slot to be claimed again.
        activeMiniTasks[slot] = nullptr;
        Next(static_cast<int>(slot));
    }
}

std::string MiniTaskSystem::OnSave() {
    MiniTaskSystemSave save;
    save.index = index;
    save.repeatableIndex = repeatableIndex;
    save.repeatableLoop = repeatableLoop;
    save.swappedWithRepeatable = swappedWithRepeatable;
    for (const MiniTask* task : activeMiniTasks) {
        // An empty slot writes 0 so that later counts keep their positions: progress 2, no task,
        // progress 1 is saved as 2, 0, 1.
        save.activeCounts.push_back(task && task->miniTaskSO ? task->miniTaskSO->currentCount : 0);
    }
    return save.ToJson();
}

void MiniTaskSystem::OnLoad(const std::string& data) {
    const std::optional<MiniTaskSystemSave> save = MiniTaskSystemSave::FromJson(data);
    if (!save) {
        return;
    }
    index = save->index;
    repeatableIndex = save->repeatableIndex;
    repeatableLoop = save->repeatableLoop;
    swappedWithRepeatable = save->swappedWithRepeatable;
    isLoaded = true;
    StartRoutine(RestoreSlots(save->activeCounts));
}

// The counts are taken by value because the coroutine outlives OnLoad's local save; a reference
// would dangle after the first wait.
engine::Routine MiniTaskSystem::RestoreSlots(std::vector<int> activeCounts) {
    co_await engine::WaitSeconds{kRestoreDelaySeconds};
    for (std::size_t slot = 0; slot < miniTaskUIs.size(); ++slot) {
        // Called directly rather than through Next, so loading does not step past the saved
        // position.
        CalculateNext(static_cast<int>(slot));
        MiniTask* task = Slot(slot);
        if (!task || !task->miniTaskSO) {
            continue;
        }
        MiniTaskSO& asset = *task->miniTaskSO;
        // Rows beyond the saved counts start at 0.
        asset.currentCount = slot < activeCounts.size() ? activeCounts[slot] : 0;
        if (asset.currentCount == asset.count && !swappedWithRepeatable) {
            task->isCompleted = true;
        }
        ShowInRow(slot, *task, true);
        ShowFace(slot, *task);
    }
}
