/*
 * Opens two kinds of door pair by counting who is inside the trigger: the first to enter opens,
 * the last to leave closes. The two leaves move in opposite directions from a closed pose at local
 * zero, and a missing leaf is skipped.
 */
#include "terminal/people/Door.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

void Door::OnTriggerEnter(engine::Collider& /*other*/) {
    if (count++ == 0) {
        Slide(-openX, openX);
    }
}

void Door::OnTriggerExit(engine::Collider& /*other*/) {
    // Two visitors take count through 1, 2, 1, 0, and only the step from 1 to 0 closes.
    if (count-- == 1) {
        Slide(0.0F, 0.0F);
    }
}

void Door::Slide(float leftX, float rightX) const {
    if (engine::SceneObject* left = doorLeft.Get()) {
        engine::Tween::LocalMoveX(left->transform(), leftX, kMoveSeconds);
    }
    if (engine::SceneObject* right = doorRight.Get()) {
        engine::Tween::LocalMoveX(right->transform(), rightX, kMoveSeconds);
    }
}

void InsideDoor::OnTriggerEnter(engine::Collider& other) {
    // The tag is tested first, so an untagged collider leaves count alone. The exit must apply the
    // same test, or entries and exits would no longer balance.
    if (Counts(other) && count++ == 0) {
        Swing(openY, -openY);
    }
}

void InsideDoor::OnTriggerExit(engine::Collider& other) {
    if (Counts(other) && count-- == 1) {
        Swing(0.0F, 0.0F);
    }
}

bool InsideDoor::Counts(const engine::Collider& other) {
    return other.CompareTag("Vale") || other.CompareTag("Customer");
}

void InsideDoor::Swing(float leftY, float rightY) const {
    if (engine::SceneObject* left = doorLeft.Get()) {
        engine::Tween::LocalRotate(left->transform(), {0.0F, leftY, 0.0F}, kSwingSeconds);
    }
    if (engine::SceneObject* right = doorRight.Get()) {
        engine::Tween::LocalRotate(right->transform(), {0.0F, rightY, 0.0F}, kSwingSeconds);
    }
}
