#include "airside/service/Luggage.h"

#include "engine/core/SceneObject.h"
#include "framework/util/ExtensionMethods.h"

void Luggage::Start() {
    for (const engine::Ref<engine::SceneObject>& look : luggages) {
        if (engine::SceneObject* object = look.Get()) {
            object->SetActive(false);
        }
    }
    if (engine::SceneObject* shown = ExtensionMethods::Random(luggages).Get()) {
        shown->SetActive(true);
    }
}
