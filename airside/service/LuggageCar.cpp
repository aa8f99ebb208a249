/*
 * StartProcess loads the bags, marks the car busy and puts its follower at the start of the
 * stand's path; TransferLuggages later throws the pile at a point. The luggages list links the
 * two: CreateLuggages refills it, and it keeps its entries after the throw until the next load
 * clears them. Reversing the car and making it available again are left to the caller.
 */
#include "airside/service/LuggageCar.h"

#include "airside/service/Luggage.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/Tween.h"
#include "framework/layout/LayoutGroup3D.h"

void LuggageCar::Start() {
    if (const engine::SplineFollower* follower = splineFollower.Get()) {
        defaultSpeed = follower->speed();
    }
}

bool LuggageCar::StartProcess(ReservationSpotVehicle& spot) {
    engine::SplineFollower* follower = splineFollower.Get();
    // Checked before anything changes, so a refusal leaves the old pile, the path and isAvailable
    // as they were.
    if (!follower || !spot.luggageSpline.Get()) {
        engine::Log::Error(
            "LuggageCar '" + sceneObject().Path() + "' cannot serve '" + spot.sceneObject().Path() +
            "': " + (follower ? "the stand has no luggageSpline." : "the car has no splineFollower."));
        return false;
    }
    // A pile that cannot be built does not hold the car back; it then drives without bags.
    CreateLuggages();
    isAvailable = false;
    // The new path is set before the follower is enabled, so the car does not set off along the
    // previous one.
    follower->SwitchPath(spot.luggageSpline, 0.0);
    follower->SetEnabled(true);
    return true;
}

void LuggageCar::CreateLuggages() {
    DropLeftoverBags();
    LayoutGroup3D* layout = layoutGroup3D.Get();
    if (!layout) {
        engine::Log::Error("LuggageCar '" + sceneObject().Path() + "' has no layoutGroup3D to pile bags on.");
        return;
    }
    // The upper bound is exclusive, so a load is 3 to 10 bags.
    const int count = world().random().Range(kMinBags, kMaxBagsExclusive);
    for (int i = 0; i < count; ++i) {
        if (Luggage* bag = CreateBag(layout->sceneObject())) {
            luggages.emplace_back(*bag);
        }
    }
    layout->RebuildLayout();
}

// Bags still on the car (their aircraft was gone when it arrived) make room for the new pile; taken off
// the pile at once, they hold no place in its layout before they are gone at the end of the frame.
void LuggageCar::DropLeftoverBags() {
    for (const engine::Ref<Luggage>& ref : luggages) {
        if (Luggage* bag = ref.Get()) {
            bag->transform().SetParent(nullptr);
            world().Destroy(bag->sceneObject());
        }
    }
    luggages.clear();
}

Luggage* LuggageCar::CreateBag(engine::SceneObject& pile) {
    engine::SceneObject* object = world().InstantiateTemplate(luggageTemplate, &pile.transform());
    if (!object) {
        return nullptr;
    }
    Luggage* bag = object->GetComponent<Luggage>();
    if (!bag) {
        engine::Log::Error("LuggageCar '" + sceneObject().Path() + "': template '" + luggageTemplate +
                           "' carries no Luggage.");
        world().Destroy(*object);
    }
    return bag;
}

void LuggageCar::TransferLuggages(engine::Ref<engine::SceneObject> point) {
    const engine::SceneObject* target = point.Get();
    if (!target) {
        return;
    }
    const glm::vec3 destination = target->transform().position();
    for (std::size_t i = 0; i < luggages.size(); ++i) {
        Luggage* bag = luggages[i].Get();
        if (!bag) {
            continue;
        }
        const engine::Ref<engine::SceneObject> flying(bag->sceneObject());
        // Bag i starts i * 0.2 s late: the first jumps at once, the fifth after 0.8 s, landing at
        // 1.1 s. A bag that is already gone still uses up its slot.
        engine::Tween::Jump(bag->transform(), destination, kJumpPower, 1, kJumpSeconds)
            .SetDelay(static_cast<float>(i) * kBagGapSeconds)
            .OnComplete([flying] {
                if (engine::SceneObject* object = flying.Get()) {
                    object->world().Destroy(*object);
                }
            })
            .SetLink(bag->sceneObject());
    }
}

void LuggageCar::MultipleSpeed(float amount) {
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        // Scaled from the authored speed, not the current one, so calls do not build up: with 6,
        // an amount of -1 gives -6 and a later 1 gives 6 again.
        follower->SetSpeed(defaultSpeed * amount);
    }
}
