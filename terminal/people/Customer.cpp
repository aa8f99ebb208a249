/*
 * Carries a customer from appearing to being served or sent away: it grows into view and its graph
 * is switched on, then a station hands itself over and the graph is told by event. An empty
 * hand-over means nobody serves the customer, so it is dismissed instead. Without a graph, events
 * are dropped silently.
 */
#include "terminal/people/Customer.h"

#include "airside/traffic/CarStation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/toilets/ToiletController.h"

void Customer::Start() {
    engine::Tween::Scale(transform(), kVisibleScale, kAppearSeconds).SetLink(sceneObject());
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SetEnabled(true);
    }
}

void Customer::SetController(engine::Ref<ToiletController> controller) {
    // Stored before the event goes out, so the graph finds the controller in place when it reacts.
    // An empty reference is stored too, replacing an earlier one.
    toiletController = controller;
    if (controller) {
        SendEvent("Toilet");
    } else {
        Dismiss();
    }
}

void Customer::SetController(engine::Ref<CarStation> station) {
    taxiStation = station;
    if (station) {
        SendEvent("Taxi");
    } else {
        Dismiss();
    }
}

void Customer::RotateTo(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTurnSeconds)
            .SetLink(sceneObject());
    }
}

void Customer::SendEvent(std::string name) {
    SendEvent(std::move(name), engine::Value{});
}

void Customer::SendEvent(std::string name, const engine::Value& value) {
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SendEvent(name, value, this);
    }
}

void Customer::Dismiss() {
    ExtensionMethods::ScaleAndDestroy(sceneObject(), kDismissScale, kDismissSeconds);
}
