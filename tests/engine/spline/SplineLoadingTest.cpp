/*
 * Checks that paths, followers, triggers and nodes work when they come from a scene file rather
 * than from code. Both tests load the same scene and look its objects up by path. One compares the
 * loaded values, then drives the follower past a trigger and a node to a stop; the other copies
 * objects and checks which references and settings the copies carry.
 */
#include "engine/core/Log.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineNode.h"
#include "engine/spline/SplinePath.h"
#include "tests/engine/spline/SplineTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using splinetest::TriggerProbe;
using testsupport::TestWorld;

// Starts from the options shared by the spline tests and replaces just the content directory, so
// that scene names resolve among the fixtures.
testsupport::TestWorldOptions RouteFixture() {
    testsupport::TestWorldOptions options = splinetest::SplineWorldOptions();
    options.contentDir = testsupport::FixturesDir() / "spline";
    return options;
}

// A slash in the path steps from parent to child, as in "Roads/Main". The scene owns the result,
// so the reference ends with the object.
template <class T>
T& Find(TestWorld& tw, std::string_view path) {
    engine::SceneObject* object = tw->scenes().activeScene().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
}

TEST(SplineLoading, AuthoredPathFollowerTriggersAndNodeWorkTogether) {
    // Has to exist before the scene loads, or the two checks for errors and warnings would miss
    // what loading reports.
    engine::LogCapture log;
    TestWorld tw(RouteFixture());
    ASSERT_TRUE(tw.LoadScene("Route"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);

    auto& main = Find<engine::SplinePath>(tw, "Roads/Main");
    auto& spur = Find<engine::SplinePath>(tw, "Roads/Spur");
    auto& shuttle = Find<engine::SplineFollower>(tw, "Shuttle");
    auto& tower = Find<TriggerProbe>(tw, "Tower");
    auto& junction = Find<engine::SplineNode>(tw, "Junction");
    EXPECT_EQ(main.points().size(), 3U);
    EXPECT_EQ(main.samplesPerSegment(), 24);
    // Asserted, not just expected, because the lines below index into the list and a shorter one
    // would be read past its end.
    ASSERT_EQ(main.triggers().size(), 2U);
    EXPECT_EQ(main.triggers()[0].direction, engine::SplineTriggerDirection::Forward);
    // The receiver is compared by address: the reference written in the scene must lead to the
    // very object that was loaded, not to an equal one.
    EXPECT_EQ(main.triggers()[0].receiver.Get(), &tower.sceneObject());
    ASSERT_EQ(junction.connections().size(), 2U);
    EXPECT_EQ(junction.connections()[1].path.Get(), &spur);
    EXPECT_EQ(shuttle.path(), &main);
    EXPECT_FLOAT_EQ(shuttle.speed(), 5.0F);

    int nodesPassed = 0;
    shuttle.onNode.Add(engine::Listener<engine::SplineNode&, const engine::SplineNodeConnection&>::Function(
        [&](engine::SplineNode& node, const engine::SplineNodeConnection& crossed) {
            EXPECT_EQ(&node, &junction);
            // The node joins two paths, and the one reported is the path being travelled, not the
            // spur.
            EXPECT_EQ(crossed.path.Get(), &main);
            ++nodesPassed;
        }));
    tw.Step();
    // Percent 0.1 of the 20-unit path is x = 2, and one frame at 5 units per second adds 5 / 60.
    // The 0.5 in y is the follower's offset.
    EXPECT_LT(glm::distance(shuttle.transform().position(), glm::vec3(2 + 5.0F / 60.0F, 0.5F, 5)), 1e-3F)
        << "placed on the path at its authored percent, with its offset";

    // 240 frames would cover 20 units and run to the path's end, so resting at x = 15 shows that
    // the "Halt" trigger took effect.
    tw.Step(240); // from x = 2 past the gear trigger (x = 5) and the node (x = 10) to the stop (x = 15)
    ASSERT_EQ(tower.calls.size(), 2U);
    EXPECT_EQ(tower.calls[0].operation, "Cross");
    EXPECT_EQ(tower.calls[0].passer, shuttle.sceneObject().Id());
    // The trigger's own percent, 5 / 20, is passed on exactly, not the place where the frame
    // happened to end.
    EXPECT_DOUBLE_EQ(tower.calls[0].percent, 0.25);
    EXPECT_EQ(tower.calls[1].operation, "Halt");
    EXPECT_EQ(nodesPassed, 1);
    EXPECT_FALSE(shuttle.follow());
    EXPECT_LT(glm::distance(shuttle.transform().position(), glm::vec3(15, 0.5F, 5)), 1e-3F);
}

TEST(SplineLoading, CopiesOfAFollowerKeepItsPathAndSettings) {
    TestWorld tw(RouteFixture());
    ASSERT_TRUE(tw.LoadScene("Route"));
    auto& shuttle = Find<engine::SplineFollower>(tw, "Shuttle");
    // Changed after loading, so the copy must take the current state and not the one in the scene
    // file.
    shuttle.SetClipRange(0.0, 0.9);
    engine::SceneObject& copy = tw->Instantiate(shuttle.sceneObject());
    const auto& copied = *copy.GetComponent<engine::SplineFollower>();
    EXPECT_EQ(copied.path(), shuttle.path());
    EXPECT_FLOAT_EQ(copied.speed(), 5.0F);
    // No frame has been stepped since loading, so the original still stands at its authored 0.1.
    EXPECT_DOUBLE_EQ(copied.percent(), 0.1);
    EXPECT_DOUBLE_EQ(copied.clipTo(), 0.9);
    EXPECT_EQ(copied.offset, glm::vec3(0, 0.5F, 0));

    auto& main = Find<engine::SplinePath>(tw, "Roads/Main");
    engine::SceneObject& pathCopy = tw->Instantiate(main.sceneObject());
    const auto& copiedPath = *pathCopy.GetComponent<engine::SplinePath>();
    EXPECT_EQ(copiedPath.points(), main.points());
    ASSERT_EQ(copiedPath.triggers().size(), 2U);
    EXPECT_EQ(copiedPath.triggers()[1].operation, "Halt");
    // The receiver lies outside the copied object, so the copy's trigger goes on pointing at the
    // same one.
    EXPECT_EQ(copiedPath.triggers()[1].receiver.Get(), main.triggers()[1].receiver.Get());
}

} // namespace
