#pragma once

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>

namespace uitest {

struct Layout {
    glm::vec2 anchorMin{0.5F};
    glm::vec2 anchorMax{0.5F};
    glm::vec2 pivot{0.5F};
    glm::vec2 sizeDelta{100.0F};
    glm::vec2 anchoredPosition{0.0F};
};

// Bottom-left anchored and pivoted: the element's rectangle in canvas units is simply (x, y, w, h).
Layout At(float x, float y, float width, float height);

engine::Canvas& MakeCanvas(engine::World& world, const std::string& name, int sortingOrder = 0,
                           engine::CanvasRenderMode mode = engine::CanvasRenderMode::ScreenSpaceOverlay);
engine::RectTransform& MakeElement(engine::SceneObject& parent, const std::string& name,
                                   const Layout& layout);

::testing::AssertionResult Near(const glm::vec2& actual, const glm::vec2& expected, float tolerance = 1e-3F);
::testing::AssertionResult Near(const engine::Rect& actual, const engine::Rect& expected,
                                float tolerance = 1e-3F);

// A test name from a case description: letters and digits kept, everything else '_'.
std::string CaseName(const char* description);

template <class T>
T& AddTo(engine::RectTransform& element) {
    return *element.sceneObject().AddComponent<T>();
}

} // namespace uitest
