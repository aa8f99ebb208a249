/*
 * Raises onClick for clicks while active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace engine
