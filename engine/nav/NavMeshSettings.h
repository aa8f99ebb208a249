#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavBuildSettings.h"

namespace engine {

// The build settings of a scene's navigation mesh, authored on one object of the scene. A scene
// without one is built with the defaults.
class NavMeshSettings : public Component, public NavBuildSettings {};

} // namespace engine
