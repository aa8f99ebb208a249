#pragma once

#include "engine/reflect/Record.h"

#include <string>
#include <vector>

// Authoring notes of a road network: which paths leave a junction. Nothing reads them at run time.
struct JunctionPath : engine::Record {
    std::string destinationPathId;
};

struct Junction : engine::Record {
    std::string id;
    std::vector<JunctionPath> paths;
};
