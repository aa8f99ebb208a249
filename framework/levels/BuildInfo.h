#pragma once

#include "engine/assets/Asset.h"

#include <string>

// Version of the build, loaded by the resource name "BuildInfo".
class BuildInfo : public engine::Asset {
public:
    std::string version;
    std::string buildNumber;
};
