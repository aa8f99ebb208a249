#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class MeshRenderer;
}

// A roof that fades so the player can see inside; opaque on its first frame.
class Roof : public engine::Component {
public:
    // The roof's own surface; the renderer on this object when not set.
    engine::Ref<engine::MeshRenderer> mat;
    engine::TweenHandle tween;

    void Awake() override;
    void Start() override;
    // Fades the roof to this opacity (0 see-through, 1 opaque), replacing any fade under way.
    void ChangeTransparency(float value);

    static constexpr float kFadeSeconds = 0.25F;
};
