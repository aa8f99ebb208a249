/*
 * Builds canvases and elements for the UI tests and compares positions and rectangles within a
 * tolerance. MakeCanvas supplies a root, MakeElement hangs an element with a given Layout below a
 * parent, and At makes the Layout for a fixed rectangle. The returned references point to
 * components attached to objects of the given world.
 */
#include "tests/engine/ui/UiBuilders.h"

#include <cmath>

namespace uitest {

::testing::AssertionResult Near(const glm::vec2& actual, const glm::vec2& expected, float tolerance) {
    // Each axis is checked on its own and the limit itself still passes. A NaN coordinate fails,
    // because every comparison with it is false.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near ("
                                         << expected.x << ", " << expected.y << ")";
}

::testing::AssertionResult Near(const engine::Rect& actual, const engine::Rect& expected, float tolerance) {
    // Corner and size are compared separately, so the far edge may be off by up to twice the
    // tolerance. The message prints both whole rectangles, not just the part that differs.
    if (Near(actual.min(), expected.min(), tolerance) && Near(actual.size(), expected.size(), tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
           << ") is not near (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << ")";
}

// Each unwanted byte becomes one underscore, so the length is kept: "short sprite form" gives
// "short_sprite_form". Descriptions that differ only in punctuation end up with the same name.
std::string CaseName(const char* description) {
    std::string name(description);
    for (char& c : name) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = alphanumeric ? c : '_';
    }
    return name;
}

Layout At(float x, float y, float width, float height) {
    // With both anchors on one point, the size delta is the size itself. Layout holds size before
    // position, the reverse of the parameter order here.
    return {glm::vec2(0.0F), glm::vec2(0.0F), glm::vec2(0.0F), {width, height}, {x, y}};
}

engine::Canvas& MakeCanvas(engine::World& world, const std::string& name, int sortingOrder,
                           engine::CanvasRenderMode mode) {
    engine::SceneObject& object = world.CreateObject(name);
    // The object stays inactive while the canvas is added and set up, so it becomes active with
    // its render mode and sorting order already in place.
    object.SetActive(false);
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    object.SetActive(true);
    return *canvas;
}

engine::RectTransform& MakeElement(engine::SceneObject& parent, const std::string& name,
                                   const Layout& layout) {
    // The child is created in its parent's world, so callers need only pass the parent.
    engine::SceneObject& object = parent.world().CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    auto* rect = object.AddComponent<engine::RectTransform>();
    // All five Layout values are written, so the result does not depend on the defaults of the
    // component.
    rect->SetAnchors(layout.anchorMin, layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return *rect;
}

} // namespace uitest
