#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Record.h"

#include <string>

namespace engine {
class SplinePath;
}

class ProcessGroup;
class Workstation;

// What the spawner sends for one kind of reservation: the serving station, the template, the path it
// enters on and the service steps it runs.
struct SpawnMapper : engine::Record {
    // Looked up ignoring case; copied to the vehicle.
    std::string reservationId;
    // Looked up ignoring case.
    std::string category;
    ProcessGroup* processGroup = nullptr;
    engine::Ref<Workstation> workStation;
    // Name of the template; its root carries the vehicle.
    std::string templateObject;
    engine::Ref<engine::SplinePath> splineSpawn;
};
