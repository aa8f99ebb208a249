#pragma once

#include "engine/core/Component.h"

// Marks the object that holds a station's traffic points in scene data; it has no behaviour.
class TrafficHandler : public engine::Component {};
