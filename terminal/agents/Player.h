#pragma once

#include "engine/core/Component.h"

// Marks the object that stands for the player; it does nothing by itself.
class Player : public engine::Component {};
