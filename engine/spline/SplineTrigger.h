#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <string>

namespace engine {

class SceneObject;

// Which way a follower must be travelling for a trigger to fire.
enum class SplineTriggerDirection { Forward, Backward, Both };

// A point of a path that calls an operation of a receiver when a follower crosses it. The operation
// gets the follower's scene object (an ObjectId; declare the parameter as Ref<SceneObject>).
// Without a component type every component of the receiver that has the operation answers.
struct SplineTrigger : Record {
    std::string name;
    double percent = 0.0;
    SplineTriggerDirection direction = SplineTriggerDirection::Both;
    bool enabled = true;
    Ref<SceneObject> receiver;
    std::string component;
    std::string operation;

    bool FiresWhenMoving(bool forward) const {
        return enabled && (direction == SplineTriggerDirection::Both ||
                           (direction == SplineTriggerDirection::Forward) == forward);
    }
    // Calls the receiver; a missing receiver, component or operation is a warning.
    void Fire(const SceneObject& passer) const;
    // Why the trigger cannot call its receiver, or empty when it can.
    std::string Problem() const;
};

} // namespace engine
