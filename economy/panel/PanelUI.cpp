/*
 * Opens and closes a panel with two tween sequences that work on the same scale and alpha, so each
 * direction kills the other's sequence before starting its own. isActive and the two events change
 * at the start of the animation, not at its end.
 */
#include "economy/panel/PanelUI.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

void PanelUI::Awake() {
    Initialize();
}

void PanelUI::Initialize() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (const engine::SceneObject* root = panel.Get()) {
        // Read before any animation overwrites the scale, since ShowPanel returns to this value: a
        // panel authored at scale 2 opens from 1.4 to 2.
        initScale = root->transform().localScale();
    }
}

void PanelUI::TogglePanel() {
    if (isActive) {
        HidePanel();
    } else {
        ShowPanel();
    }
}

void PanelUI::ShowPanel() {
    isActive = true;
    engine::SceneObject* root = panel.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (root) {
        root->transform().SetLocalScale(initScale * 0.7F);
    }
    if (group) {
        group->alpha = 0.0F;
    }
    if (root) {
        root->SetActive(true);
    }
    // A closing sequence left running would keep shrinking the panel and finally deactivate it
    // after it had been reopened.
    hideSeq.Kill();
    showSeq = engine::Tween::Sequence();
    if (root) {
        showSeq.Append(
            engine::Tween::Scale(root->transform(), initScale, duration).SetEase(engine::Ease::OutBack));
    }
    if (group) {
        showSeq.Join(engine::FadeTo(*group, 1.0F, duration).SetEase(engine::Ease::OutQuart));
    }
    showSeq.SetLink(*this);
    OnPanelShowed.Invoke();
}

void PanelUI::HidePanel() {
    isActive = false;
    showSeq.Kill();
    engine::SceneObject* root = panel.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    hideSeq = engine::Tween::Sequence();
    if (group) {
        hideSeq.Append(engine::FadeTo(*group, 0.0F, duration).SetEase(engine::Ease::OutQuart));
    }
    if (root) {
        hideSeq.Join(engine::Tween::Scale(root->transform(), 0.0F, duration).SetEase(engine::Ease::InCirc));
    }
    // Deactivation waits for the end, or the shrink would not be seen. The lambda holds its own
    // copy of the reference and does nothing if that resolves to null.
    hideSeq.OnComplete([target = panel] {
        if (engine::SceneObject* hidden = target.Get()) {
            hidden->SetActive(false);
        }
    });
    hideSeq.SetLink(*this);
    OnPanelHided.Invoke();
}
