#pragma once

#include "economy/tasks/MiniTask.h"
#include "engine/core/Ref.h"
#include "engine/persist/Saveable.h"
#include "engine/reflect/BindableEvent.h"
#include "framework/events/SingletonComponent.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AssetReferenceCache;
class MiniTaskRewardFormula;
class MiniTaskSO;
class MultiMiniTaskUI;

// What the chapter task system keeps between runs: the task of each filled slot with its progress, in
// slot order, the chapter, and every task claimed so far.
struct MultiMiniTaskSystemSave {
    std::vector<std::pair<MiniTaskSO*, int>> activeMiniTasks;
    int chapterIndex = 0;
    std::vector<MiniTaskSO*> completedMiniTasks;
};

// The chapter-based mini tasks: a few rows (slots) show tasks of the current chapter; progress reports
// arrive by task key; a claimed task pays and its slot takes the next unclaimed task of the chapter.
class MultiMiniTaskSystem : public VelmoraGame::Singleton::SingletonComponent<MultiMiniTaskSystem>,
                            public engine::Saveable {
public:
    std::vector<engine::Ref<MultiMiniTaskUI>> miniTaskUIs;
    // The current chapter's tasks; they live in chapters, which is authored and never resized at run time.
    std::vector<MiniTask*> miniTasks;
    std::vector<Chapter> chapters;
    AssetReferenceCache* miniTaskCache = nullptr;
    engine::Ref<MiniTaskRewardFormula> rewardFormula;
    engine::BindableEvent<const MiniTask&> OnMiniTaskStart;
    engine::BindableEvent<int> OnMiniTaskComplete;
    engine::BindableEvent<int> OnMiniTaskClaimed;
    // The task of each slot; nothing for an empty slot.
    std::vector<MiniTask*> activeMiniTasks;
    std::vector<MiniTaskSO*> completedMiniTasks;
    int chapterIndex = 0;
    bool isLoaded = false;

    static constexpr float kClaimFaceDelaySeconds = 1.5F;
    static constexpr float kRestoreDelaySeconds = 1.0F;

    void IncreaseStep(std::string key);
    void IncreaseStep(const std::string& key, int count);
    void SetStep(MiniTaskSO* miniTaskSO, int count);
    void SetStep(MiniTask& miniTask, int count);
    void Claim(const MiniTask& miniTask);
    void Next(int uiIndex);
    void InitChapter(int index);
    void InitMiniTaskUIs();

    std::string OnSave() override;
    void OnLoad(const std::string& data) override;

    // The saved text of a record, task assets written as their ids.
    std::string Write(const MultiMiniTaskSystemSave& save);
    // False (logged) when the text is not such a record.
    bool Read(const std::string& text, MultiMiniTaskSystemSave& save);

protected:
    void ChildAwake() override;
    void Start() override;

private:
    MultiMiniTaskUI* Row(std::size_t index) const;
    MultiMiniTaskUI* RowShowing(const MiniTaskSO* asset) const;
    int SlotOf(const MiniTaskSO* asset) const;
    bool IsInSlot(const MiniTaskSO* asset) const;
    bool IsClaimed(const MiniTaskSO* asset) const;
    MiniTask* ChapterTaskWith(const MiniTaskSO* asset) const;
    void ApplyCount(MiniTask& task, MultiMiniTaskUI* row, int slot, int newCount);
    void ShowClaimFaceLater(MultiMiniTaskUI* row);
    void PayReward(const MiniTaskSO& asset, const MultiMiniTaskUI* row);
    void FillSlot(std::size_t slot, MiniTask* task);
    std::string IdOf(const MiniTaskSO* asset);
    MiniTaskSO* Resolve(const std::string& id);
    engine::Routine RestoreSlots(std::vector<std::pair<MiniTaskSO*, int>> saved);
};
