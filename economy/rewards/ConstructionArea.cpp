/*
 * Takes a locked plot to its finished building. AreaColorChange moves the plot from its locked to
 * its purchasable look, and UnlockArea shows the building with an effect and a punch, then
 * switches the plot off. UnlockWithoutAnimation reaches the same end without the show. Painting
 * works on meshRenderers, so that list has to be filled beforehand.
 */
#include "economy/rewards/ConstructionArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace {

void SetActiveIfSet(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) {
        object->SetActive(active);
    }
}

} // namespace

void ConstructionArea::GetMeshRenderers() {
    // Without this, a second call would list each renderer twice.
    meshRenderers.clear();
    for (const auto& parent : meshTransforms) {
        const engine::SceneObject* object = parent.Get();
        if (!object) {
            continue;
        }
        // A renderer on the parent itself or on a grandchild is not collected.
        for (const engine::Transform* child : object->transform().children()) {
            if (engine::MeshRenderer* renderer = child->Owner().GetComponent<engine::MeshRenderer>()) {
                meshRenderers.emplace_back(renderer);
            }
        }
    }
}

void ConstructionArea::PaintLockMaterial() {
    if (!lockMaterial) {
        return;
    }
    for (const auto& ref : meshRenderers) {
        if (engine::MeshRenderer* renderer = ref.Get()) {
            lockMaterial->ApplyTo(*renderer);
        }
    }
}

void ConstructionArea::AreaColorChange() {
    PaintLockMaterial();
    for (const auto& object : lockObjects) {
        SetActiveIfSet(object, false);
    }
    for (const auto& object : unlockObjects) {
        SetActiveIfSet(object, true);
    }
    SetActiveIfSet(lockUI, false);
    SetActiveIfSet(purchaseUI, true);
    SetActiveIfSet(lockArea, false);
}

void ConstructionArea::PlayStarEffect() {
    engine::SceneObject* effect = StarFX.Get();
    if (!effect) {
        return;
    }
    // Works on a copy, so the template keeps its own place and state. The copy is moved before it
    // is activated, so it does not show first at the template's position.
    engine::SceneObject& copy = world().Instantiate(*effect);
    const engine::SceneObject* anchor = particleParent.Get();
    // Without an anchor the effect plays at the plot's own position.
    copy.transform().SetPosition(anchor ? anchor->transform().position() : transform().position());
    copy.SetActive(true);
}

void ConstructionArea::UnlockArea() {
    PlayStarEffect();
    if (engine::SceneObject* building = orjBuilding.Get()) {
        building->SetActive(true);
        // Linked to the building it scales, not to the plot, which is switched off next.
        engine::Tween::PunchScale(building->transform(), glm::vec3(0.1F), 0.5F, 10, 1.0F).SetLink(*building);
    }
    sceneObject().SetActive(false);
    // Raised last, so listeners find the building on and the plot off.
    OnUnlocked.Invoke();
}

void ConstructionArea::UnlockWithoutAnimation() {
    SetActiveIfSet(orjBuilding, true);
    sceneObject().SetActive(false);
    OnUnlocked.Invoke();
}

// Passes through both stages in one call, for a plot that has not yet been made purchasable.
void ConstructionArea::ColorChangeAndUnlockArea() {
    AreaColorChange();
    UnlockArea();
}
