/*
 * Turns places in a loaded level into screen points and sends input there. A path is resolved to
 * an object, its collider or rectangle gives a centre, and the main camera projects that centre
 * unless it is already in screen space. A point is valid only for the camera pose at that moment,
 * so it should be taken right before the tap. A separate helper measures the spacing of traffic on
 * the ground.
 */
#include "tests/app/LevelTestSupport.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/traffic/Car.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace leveltest {

// Only builds the world; the caller still has to load a scene before using the path helpers.
testsupport::TestWorld LevelWorld(const std::filesystem::path& saveDir, std::uint64_t seed) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    options.saveDir = saveDir;
    options.seed = seed;
    return testsupport::TestWorld(options);
}

// Returns a reference, so a missing path can't be reported as null: it records the failure and
// throws, which ends the test.
engine::SceneObject& Object(testsupport::TestWorld& tw, std::string_view path) {
    engine::SceneObject* object = tw->scenes().activeScene().FindByPath(path);
    if (!object) {
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error(std::string(path));
    }
    return *object;
}

glm::vec2 ScreenPointOfWorld(testsupport::TestWorld& tw, const glm::vec3& point) {
    const glm::vec3 screen = engine::Camera::main(tw.world())->WorldToScreenPoint(point);
    // A point behind the camera can still project to plausible x and y, so the depth is checked
    // too. The failure is recorded, yet the point is returned.
    EXPECT_GT(screen.z, 0.0F) << "in front of the camera";
    return {screen.x, screen.y};
}

glm::vec2 ScreenPointOfBody(testsupport::TestWorld& tw, const engine::SceneObject& object) {
    const auto* body = object.GetComponent<engine::BoxCollider>();
    EXPECT_NE(body, nullptr) << object.name();
    // Without a collider the object's origin stands in, so the call carries on after the recorded
    // failure.
    return ScreenPointOfWorld(tw, object.transform().TransformPoint(body ? body->center : glm::vec3(0.0F)));
}

glm::vec2 ScreenPointOfElement(testsupport::TestWorld& tw, std::string_view path) {
    engine::SceneObject& element = Object(tw, path);
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) {
        ADD_FAILURE() << "no rectangle on " << path;
        throw std::runtime_error(std::string(path));
    }
    const auto* canvas = element.GetComponentInParent<engine::Canvas>(true);
    // Rectangles on a screen-space canvas, or under no canvas, are already in screen coordinates
    // and need no projection.
    if (!canvas || canvas->isScreenSpace()) {
        return rect->WorldRect().center();
    }
    const auto corners = rect->WorldCorners();
    // Opposite corners average to the centre, even when the canvas is tilted.
    return ScreenPointOfWorld(tw, (corners[0] + corners[2]) * 0.5F);
}

bool InsideScreen(testsupport::TestWorld& tw, const glm::vec2& point) {
    const glm::vec2 size = engine::Camera::main(tw.world())->pixelSize();
    return point.x > 0.0F && point.y > 0.0F && point.x < size.x && point.y < size.y;
}

void Tap(testsupport::TestWorld& tw, const glm::vec2& point) {
    // A failed assertion leaves only this function: no tap is sent, but the caller goes on.
    ASSERT_TRUE(InsideScreen(tw, point)) << point.x << ", " << point.y;
    tw->GetSystem<engine::InputSystem>()->Tap(point);
    tw.Step(3);
}

// Drags until the point lies within 30% of the screen size from the middle on both axes. It gives
// up after eight drags and returns the last position, which may still be outside.
glm::vec2 PanIntoView(testsupport::TestWorld& tw, const glm::vec3& point) {
    auto* input = tw->GetSystem<engine::InputSystem>();
    const glm::vec2 size = engine::Camera::main(tw.world())->pixelSize();
    const glm::vec2 middle = size * 0.5F;
    const glm::vec2 reach = size * 0.3F;
    glm::vec2 seen = ScreenPointOfWorld(tw, point);
    for (int drag = 0; drag < 8 && glm::any(glm::greaterThan(glm::abs(seen - middle), reach)); ++drag) {
        // The world follows the finger. On a 1000-pixel width, a point at 1000 asks for -500, is
        // clamped to -300, and lands near 700, within reach.
        input->Drag(middle, middle + glm::clamp(middle - seen, -reach, reach), 10);
        tw.StepSeconds(1.0);
        seen = ScreenPointOfWorld(tw, point);
    }
    return seen;
}

namespace {

constexpr float kGroundHeight = 0.5F;

} // namespace

// Measures between object origins in the horizontal plane, not between hulls. Aircraft at or above
// the height limit are left out, while cars count at any height. With fewer than two entries the
// result is the largest float, so a minimum-distance check passes.
float ClosestGroundPair(testsupport::TestWorld& tw) {
    std::vector<glm::vec2> grounded;
    for (const Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>(false)) {
        const glm::vec3 position = aircraft->transform().position();
        if (position.y < kGroundHeight) {
            grounded.emplace_back(position.x, position.z);
        }
    }
    for (const Car* car : tw->FindObjectsOfType<Car>(false)) {
        grounded.emplace_back(car->transform().position().x, car->transform().position().z);
    }
    float closest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < grounded.size(); ++i) {
        for (std::size_t j = i + 1; j < grounded.size(); ++j) {
            closest = std::min(closest, glm::length(grounded[i] - grounded[j]));
        }
    }
    return closest;
}

} // namespace leveltest
