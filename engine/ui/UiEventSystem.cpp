/*
 * Turns pointer positions into calls on widgets. A press raycasts, climbs from the graphic that
 * was hit to a selectable, and is remembered under the pointer's id. Moves and the release look
 * that press up instead of raycasting for a target, so the pressed widget keeps receiving them
 * after the pointer has left it. The widget is held by a reference that is checked for null before
 * use, as it may be gone by then.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {

Selectable* FirstSelectableAtOrAbove(SceneObject& object) {
    for (Transform* current = &object.transform(); current; current = current->parent()) {
        auto* selectable = current->Owner().GetComponent<Selectable>();
        // A disabled selectable is passed over and the climb goes on, but one that is merely not
        // interactable still takes the press.
        if (selectable && selectable->isActiveAndEnabled()) {
            return selectable;
        }
    }
    return nullptr;
}

} // namespace

std::optional<UiRaycastHit> UiEventSystem::Raycast(const glm::vec2& screenPoint) {
    return UiRaycaster(world_, worldCamera_ ? &*worldCamera_ : nullptr).Raycast(screenPoint);
}

Selectable* UiEventSystem::HandlerAt(const glm::vec2& screenPoint, bool& overUi) {
    const auto hit = Raycast(screenPoint);
    Graphic* graphic = hit ? hit->graphic.Get() : nullptr;
    // Any graphic counts, even one with no selectable above it, so a plain panel is reported as UI
    // although nothing handles the press.
    overUi = graphic != nullptr;
    return graphic ? FirstSelectableAtOrAbove(graphic->sceneObject()) : nullptr;
}

PointerEvent UiEventSystem::EventFor(int pointerId, const glm::vec2& position,
                                     const glm::vec2& pressPosition) const {
    return {pointerId, position, pressPosition, worldCamera_ ? &*worldCamera_ : nullptr};
}

UiEventSystem::Press* UiEventSystem::FindPress(int pointerId) {
    const auto it = std::find_if(presses_.begin(), presses_.end(),
                                 [pointerId](const Press& press) { return press.pointerId == pointerId; });
    // Points into presses_, so it holds only until an entry is added or removed.
    return it == presses_.end() ? nullptr : &*it;
}

bool UiEventSystem::PointerDown(const glm::vec2& screenPoint, int pointerId) {
    // A second press without a release ends the first one here, click included if it lands on the
    // same widget, which keeps one entry per pointer id.
    if (FindPress(pointerId)) {
        PointerUp(screenPoint, pointerId);
    }
    bool overUi = false;
    Selectable* target = HandlerAt(screenPoint, overUi);
    if (target) {
        // Stored before the handler runs, so PressedBy already answers with this widget inside it.
        presses_.push_back({pointerId, target, screenPoint});
        target->OnPointerDown(EventFor(pointerId, screenPoint, screenPoint));
    }
    return overUi;
}

void UiEventSystem::PointerMove(const glm::vec2& screenPoint, int pointerId) {
    const Press* press = FindPress(pointerId);
    if (Selectable* target = press ? press->target.Get() : nullptr) {
        target->OnDrag(EventFor(pointerId, screenPoint, press->pressPosition));
    }
}

void UiEventSystem::PointerUp(const glm::vec2& screenPoint, int pointerId) {
    const Press* press = FindPress(pointerId);
    if (!press) {
        return;
    }
    // The target and the press position are taken out first because the erase invalidates press.
    // The entry goes before any handler runs, so handlers find the pointer released.
    const Ref<Selectable> pressed = press->target;
    const PointerEvent event = EventFor(pointerId, screenPoint, press->pressPosition);
    std::erase_if(presses_, [pointerId](const Press& entry) { return entry.pointerId == pointerId; });
    Selectable* target = pressed.Get();
    if (!target) {
        return;
    }
    target->OnPointerUp(event);
    bool overUi = false;
    // A click needs the release to land on the widget that took the press; letting go over another
    // widget gives only OnPointerUp. This raycast runs after that handler, so it sees what the
    // handler changed.
    if (HandlerAt(screenPoint, overUi) == pressed.Get()) {
        target->OnPointerClick(event);
    }
}

bool UiEventSystem::Tap(const glm::vec2& screenPoint, int pointerId) {
    // The answer comes from the press, since its handlers may change what lies under the point
    // before the release.
    const bool overUi = PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
    return overUi;
}

Selectable* UiEventSystem::PressedBy(int pointerId) const {
    const auto it = std::find_if(presses_.begin(), presses_.end(),
                                 [pointerId](const Press& press) { return press.pointerId == pointerId; });
    // Null both for a pointer without a press and for one whose widget is gone.
    return it == presses_.end() ? nullptr : it->target.Get();
}

} // namespace engine
