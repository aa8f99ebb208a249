#pragma once

#include "economy/tasks/MiniTask.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/BindableEvent.h"
#include "framework/events/SingletonComponent.h"

#include <optional>
#include <string>
#include <vector>

class MiniTaskSO;
class MiniTaskUI;

struct MiniTaskSystemSave {
    int index = 0;
    int repeatableIndex = 0;
    int repeatableLoop = 0;
    bool swappedWithRepeatable = false;
    std::vector<int> activeCounts;

    std::string ToJson() const;
    // Nothing (logged) when the text is not such a record.
    static std::optional<MiniTaskSystemSave> FromJson(const std::string& text);
};

// One long list of tasks; when it runs dry, or its next task's target is not in the scene yet, tasks
// come from a loop of repeatable ones whose targets shrink to 1 or 2 after the first pass.
class MiniTaskSystem : public VelmoraGame::Singleton::SingletonComponent<MiniTaskSystem>,
                       public engine::Saveable {
public:
    std::vector<engine::Ref<MiniTaskUI>> miniTaskUIs;
    std::vector<MiniTask> miniTasks;
    std::vector<MiniTask> repeatables;
    engine::BindableEvent<int> OnMiniTaskStart;
    engine::BindableEvent<int> OnMiniTaskComplete;
    // The task of each slot, inside miniTasks or repeatables; nothing for an empty slot.
    std::vector<MiniTask*> activeMiniTasks;
    int index = 0;
    int repeatableIndex = 0;
    int repeatableLoop = 0;
    bool swappedWithRepeatable = false;
    bool isLoaded = false;

    static constexpr int kHandIndexLimit = 12;
    static constexpr int kMaxRepeatableWraps = 3;
    static constexpr float kClaimFaceDelaySeconds = 0.25F;
    static constexpr float kRestoreDelaySeconds = 1.0F;

    void CalculateNext(int uiIndex);
    void Next(int uiIndex);
    void IncreaseStep(std::string key);
    void IncreaseStep(const MiniTaskSO* key);
    bool IsCompleted(int taskIndex) const;
    void Claim();

    std::string OnSave() override;
    void OnLoad(const std::string& data) override;

protected:
    void Start() override;

private:
    MiniTaskUI* Row(std::size_t slot) const;
    MiniTask* Slot(std::size_t slot) const;
    void PutInSlot(std::size_t slot, MiniTask* task);
    bool MainIndexInside() const;
    void SkipMainTasks();
    void ServeRepeatable(std::size_t slot);
    void AdvanceRepeatable();
    void ShowInRow(std::size_t slot, MiniTask& task, bool announce);
    void ShowFace(std::size_t slot, const MiniTask& task);
    void UpdateHands();
    engine::Routine RestoreSlots(std::vector<int> activeCounts);
};
