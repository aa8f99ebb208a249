#pragma once

#include "engine/core/Component.h"

// The security lanes of the terminal; the airport hands it to the passengers.
class SecurityArea : public engine::Component {};
