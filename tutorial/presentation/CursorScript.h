#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Canvas;
class Image;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// An on-screen pointer for recordings: an image that follows the touch or mouse and shows a pressed
// sprite while the primary finger or button is down.
class CursorScript : public engine::Component {
public:
    static constexpr glm::vec3 kOffset{100.0F, -25.0F, 0.0F};
    static constexpr float kClickSeconds = 0.1F;

    engine::Ref<engine::Canvas> cursorCanvas;
    engine::Ref<engine::Image> cursor;
    std::string defaultCursor;
    std::string onClick;

    // Shows the pressed sprite for a moment.
    engine::Routine OnClick();
    void Click();

protected:
    void Update() override;

private:
    void Show(const std::string& sprite);
};

} // namespace VelmoraGame::TutorialSystem
