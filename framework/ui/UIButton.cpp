/*
 * Locks menu buttons by player level and opens their menus by name. A subclass's OnClick calls
 * OpenMenu, which plays the click and then either shows the lock notice or asks UIManager for the
 * menu. The colours are set at start and again on each "LevelUp" event while enabled, whereas a
 * press checks the level afresh.
 */
#include "framework/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/EventManager.h"
#include "framework/ui/UIManager.h"

using VelmoraGame::EventSystem::EventManager;
using VelmoraGame::UISystem::UIManager;

namespace {

void Paint(const engine::Ref<engine::Image>& image, const std::vector<engine::Color>& colors,
           std::size_t index) {
    engine::Image* target = image.Get();
    // A short colour list leaves the image as it is instead of reading past the end.
    if (target && index < colors.size()) {
        target->color = colors[index];
    }
}

} // namespace

void UIButton::Start() {
    SetLock();
}

void UIButton::OnEnable() {
    EventManager::StartListening("LevelUp", engine::Bind<&UIButton::SetLock>(*this));
}

void UIButton::OnDisable() {
    EventManager::StopListening("LevelUp", engine::Bind<&UIButton::SetLock>(*this));
}

void UIButton::OnClick() {
    AudioManager::Instance()->PlaySFX("click");
}

bool UIButton::CheckLock() const {
    // A player with no stored level counts as level 1. With neededLevel 5, level 4 is locked and
    // level 5 is open.
    return world().preferences().GetInt("Level", 1) < neededLevel;
}

// Reads the stored level, so whoever raises "LevelUp" must save the new one first for the colours
// to match.
void UIButton::SetLock() {
    const std::vector<engine::Color>& colors = CheckLock() ? lockColors : defaultColors;
    Paint(buttonBG, colors, 0);
    Paint(buttonIcon, colors, 1);
}

void UIButton::ShowLockPanel() {
    engine::SceneObject* notice = lockPanel.Get();
    // Ignores presses while the notice is on its way, so two sequences don't pull at the same
    // panel.
    if (isShowLockPanel || !notice) {
        return;
    }
    isShowLockPanel = true;
    engine::Transform& panel = notice->transform();
    // Join runs alongside the step before it, so the notice grows and rises together, waits a
    // second, then shrinks and sinks: 0.25 + 1 + 0.25 = 1.5 seconds. The callback holds a Ref
    // because the button may be gone by then.
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(panel, 0.85F, 0.25F))
        .Join(engine::Tween::LocalMoveY(panel, 240.0F, 0.25F))
        .AppendInterval(1.0F)
        .Append(engine::Tween::Scale(panel, 0.0F, 0.25F))
        .Join(engine::Tween::LocalMoveY(panel, 150.0F, 0.25F))
        .OnComplete([self = engine::Ref<UIButton>(this)] {
            if (UIButton* button = self.Get()) {
                button->isShowLockPanel = false;
            }
        })
        .SetLink(*this);
}

void UIButton::OpenMenu(const std::string& menuName) {
    // The qualified name bypasses virtual dispatch. A plain OnClick() would call the subclass's
    // override, which calls OpenMenu again without end.
    UIButton::OnClick();
    if (CheckLock()) {
        ShowLockPanel();
        return;
    }
    UIManager::Instance()->ActivateWithName(menuName);
}

void ButtonMap::OnClick() {
    OpenMenu("Map");
}

void ButtonPlanes::OnClick() {
    OpenMenu("Planes");
    // OpenMenu doesn't say whether it was locked, so the lock is checked again; a locked press
    // must leave the notice dot lit.
    if (!CheckLock()) {
        if (engine::SceneObject* icon = warnIcon.Get()) {
            icon->SetActive(false);
        }
    }
}

void ButtonRoutes::OnClick() {
    OpenMenu("Routes");
}

void ButtonSafe::OnClick() {
    OpenMenu("Safe");
}

void ButtonUpgrade::OnClick() {
    OpenMenu("Upgrade");
}

void ButtonSettings::OnClick() {
    UIManager::Instance()->ActivateWithName("Settings");
}
