#pragma once

#include "engine/core/Component.h"

// Marks a vehicle model in scene data; it has no behaviour.
class VehicleIdentification : public engine::Component {};
