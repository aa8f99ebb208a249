#pragma once

#include "economy/tasks/MiniTask.h"
#include "economy/tasks/TextInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

// One mini-task row of the main screen: a task face with text, counter and bar, and a claim face that
// takes its place once the task is done.
class MiniTaskRow : public engine::Component {
public:
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Slider> countSlider;
    engine::Ref<engine::Text> reward;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::CanvasGroup> taskGroup;
    engine::Ref<engine::CanvasGroup> claimGroup;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> focusButton;
    engine::Ref<engine::SceneObject> searchIcon;
    // A copy of the task shown; its progress is read through the shared asset.
    std::optional<MiniTask> miniTask;
    bool isFocused = false;
    bool disableHand = false;
    TextInfo textInfo{"en-US"};

    static constexpr float kFadeSeconds = 0.25F;

    void SetMiniTask(const MiniTask* task);
    void ActivateClaimButton();
    void DeactivateClaimButton();
    void Toggle(bool state);
    void ToggleHand(bool state);
    void OnIdle();
    void OnIdleExit();
    bool IsEqual(const MiniTaskSO* task) const;
    bool IsEqual(std::string_view taskName) const;
    bool HasTask() const { return miniTask.has_value() && miniTask->miniTaskSO; }

    virtual void Claim() = 0;
    virtual void Focus() = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    virtual std::string CountText(const MiniTaskSO& task) const = 0;

private:
    void FadeTaskFace(float alpha);
    void SetClaimFace(bool shown);
};
