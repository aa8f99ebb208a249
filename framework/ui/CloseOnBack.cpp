/*
 * On the back key, compares the open closable items by drawing order and closes just one of them
 * per press.
 */
#include "framework/ui/CloseOnBack.h"

#include "economy/panel/PanelUI.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

const engine::SceneObject& CloseOnBack::Shown() const {
    const engine::SceneObject* shown = shownObject.Get();
    return shown ? *shown : sceneObject();
}

bool CloseOnBack::IsOpen() const {
    // A hiding panel's root stays shown while it animates away; it is closed already.
    if (const PanelUI* shownPanel = panel.Get()) {
        return shownPanel->isActive;
    }
    return Shown().activeInHierarchy();
}

int CloseOnBack::DrawingOrder() const {
    const auto* canvas = Shown().GetComponentInParent<engine::Canvas>(true);
    return canvas ? canvas->sortingOrder : 0;
}

void CloseOnBack::Close() {
    if (PanelUI* shownPanel = panel.Get()) {
        shownPanel->HidePanel();
        return;
    }
    engine::Button* button = closeButton.Get();
    // A button that cannot be pressed leaves the menu open, yet CloseTopmost() still returns true
    // because something was open.
    if (button && button->IsInteractable()) {
        button->onClick.Invoke();
    }
}

void BackKeyHandler::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        CloseTopmost();
    }
}

bool BackKeyHandler::CloseTopmost() {
    CloseOnBack* topmost = nullptr;
    for (CloseOnBack* candidate : world().FindObjectsOfType<CloseOnBack>(true)) {
        // The strict comparison keeps the first candidate on a tie: with orders 2, 5 and 5, the
        // first 5 replaces the 2 and the second does not replace it.
        if (candidate->enabled() && candidate->IsOpen() &&
            (!topmost || candidate->DrawingOrder() > topmost->DrawingOrder())) {
            topmost = candidate;
        }
    }
    if (!topmost) {
        return false;
    }
    topmost->Close();
    return true;
}
