#include "economy/rewards/Roof.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

void Roof::Awake() {
    if (!mat) {
        mat = GetComponent<engine::MeshRenderer>();
    }
}

void Roof::Start() {
    ChangeTransparency(1.0F);
}

void Roof::ChangeTransparency(float value) {
    tween.Kill();
    engine::MeshRenderer* renderer = mat.Get();
    if (!renderer) {
        return;
    }
    // The renderer's alpha multiplies its colour's, so red, green and blue stay as they are.
    tween = engine::Tween::To(*renderer, &engine::MeshRenderer::alpha, &engine::MeshRenderer::SetAlpha, value,
                              kFadeSeconds)
                .SetLink(sceneObject());
}
