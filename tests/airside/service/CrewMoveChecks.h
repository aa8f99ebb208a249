#pragma once

#include "tests/support/TestWorld.h"

#include <string_view>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

class GroundCrew;

namespace crewtest {

// Loads the game's crew graph of that file name and the converters its variables need; whether it loaded.
bool LoadCrewGraph(testsupport::TestWorld& tw, std::string_view fileName);

// How far the object's yaw is from the given one, the short way round, in degrees.
float YawGap(const engine::SceneObject& object, float yawDegrees);

// The moves every crew graph uses: the animator's "Work" flag on and off, scaling out and back in,
// and a turn from one yaw to another that must take the short way round.
void ExpectCrewMoves(testsupport::TestWorld& tw, GroundCrew& crew, const engine::Animator& animator,
                     float fromYaw, float toYaw);

} // namespace crewtest
