#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine {

class Selectable;
class World;

// Delivers pointer presses, drags and releases at screen points to the widgets under them. A press goes
// to the first active selectable at or above the graphic that was hit (an element without one still
// swallows the press); the release goes to the widget that was pressed, and it is a click when the
// pointer is released over that same widget. The input front end owns one and feeds it every finger
// and mouse button; tests call it directly.
class UiEventSystem {
public:
    explicit UiEventSystem(World& world) : world_(world) {}

    // The camera that shows world-space canvases, as a view-projection matrix; without one those
    // canvases are not hit.
    void SetWorldCamera(const std::optional<glm::mat4>& viewProjection) { worldCamera_ = viewProjection; }

    std::optional<UiRaycastHit> Raycast(const glm::vec2& screenPoint);
    bool IsPointerOverUi(const glm::vec2& screenPoint) { return Raycast(screenPoint).has_value(); }

    // True when the press landed on a UI element (and so should not reach the 3D world).
    bool PointerDown(const glm::vec2& screenPoint, int pointerId = 0);
    void PointerMove(const glm::vec2& screenPoint, int pointerId = 0);
    void PointerUp(const glm::vec2& screenPoint, int pointerId = 0);
    // A press and a release at the same point.
    bool Tap(const glm::vec2& screenPoint, int pointerId = 0);

    // The widget the pointer pressed and has not released yet.
    Selectable* PressedBy(int pointerId) const;

private:
    struct Press {
        int pointerId = 0;
        Ref<Selectable> target;
        glm::vec2 pressPosition{0.0F};
    };

    Selectable* HandlerAt(const glm::vec2& screenPoint, bool& overUi);
    PointerEvent EventFor(int pointerId, const glm::vec2& position, const glm::vec2& pressPosition) const;
    Press* FindPress(int pointerId);

    World& world_;
    std::optional<glm::mat4> worldCamera_;
    std::vector<Press> presses_;
};

} // namespace engine
