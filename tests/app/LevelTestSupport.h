#pragma once

#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

// What the tests of the shipped levels share: a world on the game's own content and lookups that
// fail the test by name instead of crashing on a missing object.
namespace leveltest {

testsupport::TestWorld LevelWorld(const std::filesystem::path& saveDir = {}, std::uint64_t seed = 1);

engine::SceneObject& Object(testsupport::TestWorld& tw, std::string_view path);

template <class T>
T& At(testsupport::TestWorld& tw, std::string_view path) {
    T* component = Object(tw, path).GetComponent<T>();
    if (!component) {
        ADD_FAILURE() << "no component on " << path;
        throw std::runtime_error(std::string(path));
    }
    return *component;
}

// Where a player sees a world point through the main camera, in screen pixels.
glm::vec2 ScreenPointOfWorld(testsupport::TestWorld& tw, const glm::vec3& point);
// The screen point of an object's box collider centre, as the tap's ray cast would reach it.
glm::vec2 ScreenPointOfBody(testsupport::TestWorld& tw, const engine::SceneObject& object);
// Where a player sees a UI element's centre: on a screen-space canvas its rectangle is in pixels already;
// on a canvas in the world it is seen through the main camera.
glm::vec2 ScreenPointOfElement(testsupport::TestWorld& tw, std::string_view path);
bool InsideScreen(testsupport::TestWorld& tw, const glm::vec2& point);
// A player's tap at the screen point through the input, and the frames it takes to act on it.
void Tap(testsupport::TestWorld& tw, const glm::vec2& point);
// Drags the view as a player does until the world point lies in the middle part of the screen, clear of
// the bars and buttons at its edges; the point's screen position then.
glm::vec2 PanIntoView(testsupport::TestWorld& tw, const glm::vec3& point);

using testsupport::StepUntil;

// The smallest distance now between the centres of two vehicles on the ground: aircraft below flying height
// (those in the air pass over the others) and rental cars.
float ClosestGroundPair(testsupport::TestWorld& tw);

} // namespace leveltest
