#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

class Camera;
class CanvasScaler;
struct ScreenMetrics;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// A surface that UI elements are drawn on. A screen-space canvas covers the screen above the 3D view and
// is laid out in screen pixels divided by its CanvasScaler's factor; a world-space canvas is a flat
// rectangle in the scene, placed by its transform. Canvases with a higher sorting order are drawn on top
// and hit first; a canvas nested in another sorts by its own order and draws as its root canvas does.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // The camera that sees a world-space canvas; empty means the main camera.
    Ref<Camera> worldCamera;

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // Whether its root canvas draws in screen space.
    bool isScreenSpace() const;
    // Canvas units to screen pixels, from the CanvasScaler of a screen-space root canvas; 1 otherwise.
    float scaleFactor() const;
    // What its own CanvasScaler (if enabled) gives on this screen, whatever the canvas's place and mode.
    float ScalerFactorOn(const ScreenMetrics& screen) const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 size() const;
    // Places every element of the canvas (the renderer and the raycaster call this before use).
    void UpdateLayout();

protected:
    void Awake() override;

private:
    // Its own CanvasScaler as last found, for the generation of the world's components it was found at.
    const CanvasScaler* scaler() const;
    mutable const CanvasScaler* scaler_ = nullptr;
    mutable std::uint64_t scalerGeneration_ = 0;
};

} // namespace engine
