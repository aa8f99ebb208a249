#pragma once

#include "engine/core/Component.h"

// Marks the rental station's exit barrier arm; the controller swings it.
class RentCarBarrier : public engine::Component {};
