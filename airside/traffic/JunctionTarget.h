#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

namespace engine {
class SplinePath;
}

// One branch a vehicle takes: the path to switch to at the next node that joins it.
struct JunctionTarget : engine::Record {
    engine::Ref<engine::SplinePath> splinePath;
    // Reverse the vehicle as it switches (a push-back turning forward again).
    bool ToggleDirection = false;
};
