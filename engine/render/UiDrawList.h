#pragma once

#include "engine/core/Color.h"
#include "engine/core/ObjectId.h"
#include "engine/render/SpriteShape.h"
#include "engine/ui/Rect.h"

#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

namespace engine {

class Graphic;
class SceneObject;
class World;

// A rectangle in the flat space of a root canvas (screen pixels for screen-space canvases, the canvas
// object's own x and y for world-space ones). Masks and cut-outs are kept in this space.
struct PlaneRect {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};
    float cornerRadius = 0.0F;

    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

// One graphic to draw this frame, with everything the drawing needs that depends on its place in the
// hierarchy. The graphic pointer is valid during the frame it was gathered in only.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    glm::mat4 localToWorld{1.0F};
    glm::mat4 worldToPlane{1.0F};
    Rect rect;
    // The graphic's colour faded by the canvas groups above.
    Color color;
    float groupAlpha = 1.0F;
    SpriteShape sprite;
    bool hasClip = false;
    PlaneRect clip;
    bool hasHole = false;
    PlaneRect hole;
    bool screenSpace = true;
    int sortingOrder = 0;
    ObjectId rootCanvas;
    // Of the root canvas along the view, for world-space canvases.
    float depth = 0.0F;
    int hierarchyOrder = 0;
};

// Every visible UI graphic in drawing order: world-space canvases from back to front, then screen-space
// canvases by sorting order; within a canvas, the hierarchy's order (later on top). Skips inactive
// objects, disabled canvases and graphics, fully faded groups, masks' own graphics when they hide them
// and cut-outs (which only shape their parent's hole).
class UiDrawList {
public:
    // viewProjection/eye place world-space canvases; without a camera they are left out.
    void Build(World& world, const glm::mat4* viewProjection, const glm::vec3& eye, const glm::vec3& forward);

    std::span<const UiDrawItem> items() const { return items_; }
    // Where the screen-space items begin.
    std::size_t firstScreenItem() const { return firstScreen_; }

private:
    struct State;
    void Visit(SceneObject& object, State state);
    void AddItem(SceneObject& object, const Graphic& graphic, const State& state, int hierarchyOrder);

    std::vector<UiDrawItem> items_;
    std::size_t firstScreen_ = 0;
    bool includeWorldSpace_ = false;
    glm::vec3 eye_{0.0F};
    glm::vec3 forward_{0.0F, 0.0F, 1.0F};
    int order_ = 0;
};

} // namespace engine
