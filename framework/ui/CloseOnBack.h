#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class PanelUI;

// Something the back key closes: a station panel while it is open, or a menu while its object is
// shown, by pressing the menu's own close button.
class CloseOnBack : public engine::Component {
public:
    // Set for a panel: open while it is, closed by hiding it.
    engine::Ref<PanelUI> panel;
    // For a menu: shown while this object is active in the hierarchy (not set: this object)...
    engine::Ref<engine::SceneObject> shownObject;
    // ...and closed by a click of this button.
    engine::Ref<engine::Button> closeButton;

    bool IsOpen() const;
    // The drawing order of the canvas it is drawn on: the highest open one is on top.
    int DrawingOrder() const;
    void Close();

private:
    const engine::SceneObject& Shown() const;
};

// Closes the topmost open panel or menu when the player presses the back key (Escape on a desktop,
// the back key of an Android device).
class BackKeyHandler : public engine::Component {
public:
    // Whether something was open to close.
    bool CloseTopmost();

protected:
    void Update() override;
};
