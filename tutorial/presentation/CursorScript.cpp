/*
 * Keeps a UI image beside the pointer on every Update and swaps its sprite between pressed and
 * default. Update and the timed OnClick routine both write through Show, so whichever wrote last
 * decides what is seen.
 */
#include "tutorial/presentation/CursorScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"

namespace VelmoraGame::TutorialSystem {

void CursorScript::Update() {
    engine::Image* image = cursor.Get();
    const auto* input = world().GetSystem<engine::InputSystem>();
    if (!image || !input) {
        return;
    }
    const engine::Finger* primary = input->FindFinger(0);
    const glm::vec2 pointer = primary ? primary->screenPosition : input->mousePosition();
    // With kOffset, a pointer at (500, 300) puts the image at (600, 275).
    image->transform().SetPosition(glm::vec3(pointer, 0.0F) + kOffset);
    if (primary && primary->down) {
        Show(onClick);
    } else if (primary && primary->up) {
        Show(defaultCursor);
    }
}

// Calling OnClick alone only yields a routine; StartRoutine is what runs it.
void CursorScript::Click() {
    StartRoutine(OnClick());
}

engine::Routine CursorScript::OnClick() {
    Show(onClick);
    co_await engine::WaitSeconds{kClickSeconds};
    Show(defaultCursor);
}

void CursorScript::Show(const std::string& sprite) {
    if (engine::Image* image = cursor.Get()) {
        image->sprite = sprite;
    }
}

} // namespace VelmoraGame::TutorialSystem
