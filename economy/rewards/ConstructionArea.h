#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"

#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
} // namespace engine

// The locked plot standing in for a building until its purchase; it then turns into the building.
class ConstructionArea : public engine::Component {
public:
    engine::Material* lockMaterial = nullptr;
    // Authored beside the lock material for the art; the unlocked look is the building itself.
    engine::Material* unlockMaterial = nullptr;
    engine::Ref<engine::SceneObject> orjBuilding;
    // Parents whose direct children carry the plot's meshes.
    std::vector<engine::Ref<engine::SceneObject>> meshTransforms;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    engine::Ref<engine::SceneObject> lockUI;
    // The effect object copied and shown where the building appears.
    engine::Ref<engine::SceneObject> StarFX;
    engine::Ref<engine::SceneObject> particleParent;
    bool isPurchasable = false;
    engine::Ref<engine::SceneObject> purchaseUI;
    engine::Ref<engine::SceneObject> lockArea;
    std::vector<engine::Ref<engine::SceneObject>> lockObjects;
    std::vector<engine::Ref<engine::SceneObject>> unlockObjects;
    engine::BindableEvent<> OnUnlocked;

    // Refills meshRenderers from the direct children of meshTransforms.
    void GetMeshRenderers();
    void AreaColorChange();
    void UnlockArea();
    void UnlockWithoutAnimation();
    void ColorChangeAndUnlockArea();

private:
    void PaintLockMaterial();
    void PlayStarEffect();
};
