#include "airside/service/Pilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"

void Pilot::OnTutorialFinish() {
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SetEnabled(true);
    }
}

void Pilot::DestroyReady() {
    const engine::Ref<engine::SceneObject> self(sceneObject());
    engine::Tween::Scale(transform(), 0.0F, kShrinkSeconds)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) {
                object->world().Destroy(*object);
            }
        })
        .SetLink(sceneObject());
}
