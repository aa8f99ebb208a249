#pragma once

#include "engine/core/Component.h"

// The check-in desks of the terminal; the airport hands it to the passengers.
class CheckinArea : public engine::Component {};
