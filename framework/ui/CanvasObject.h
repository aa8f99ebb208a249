#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
}

// A menu or panel canvas that the UI manager switches on and off by name or by bus event.
class CanvasObject : public engine::Component {
public:
    // The menu's name; blank takes the scene object's name.
    std::string name;
    // Not set: the first canvas on this object or below it.
    engine::Ref<engine::Canvas> canvas;
    bool shouldStartActive = false;
    // Drawing order: higher draws on top.
    int priority = 0;
    std::vector<std::string> eventNamesToActivate;
    std::vector<std::string> eventNamesToDeactivate;

    // Fills a blank name and an unset canvas; whether a canvas was found. The manager may collect
    // this entry before its creation hook runs, so both ask.
    bool ResolveCanvas();
    void Init();
    void ActivateCanvas();
    void DeactivateCanvas();

protected:
    // Without any canvas the component removes itself.
    void Awake() override;

private:
    void SetCanvasActive(bool active);
};
