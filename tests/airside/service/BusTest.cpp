/*
 * Checks two helpers of the service area: a bus body that rocks until told to stop, and a luggage
 * control that locks with its enabled state and keeps a list of stands without duplicates. Both
 * are driven directly through their methods and read through public fields or the object's roll.
 */
#include "airside/service/Bus.h"
#include "airside/service/LuggageControl.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

float RollDegrees(const engine::SceneObject& object) {
    return glm::degrees(glm::roll(object.transform().localRotation()));
}

TEST(Bus, RocksTenDegreesEachWayUntilStoppedThenReturnsToItsRestingRotation) {
    TestWorld tw;
    engine::SceneObject& body = tw->CreateObject("Body");
    auto* bus = body.AddComponent<Bus>();
    bus->StartShaking();
    EXPECT_TRUE(bus->isShaking);
    // Samples at 0.15, 0.30 and 0.45 seconds. The body covers ten degrees in nine frames, about
    // 1.1 a frame on average, so the tolerance allows for roughly one frame of offset.
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), -10.0F, 1.5F);
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 1.5F);
    tw.StepSeconds(0.15);
    EXPECT_NEAR(RollDegrees(body), -10.0F, 1.5F) << "the rocking loops";

    bus->StopShaking();
    EXPECT_FALSE(bus->isShaking);
    tw.StepSeconds(0.2);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 0.01F);
    // A further half second would expose a loop that was only interrupted and picks up again.
    tw.StepSeconds(0.5);
    EXPECT_NEAR(RollDegrees(body), 0.0F, 0.01F) << "stays at rest";
}

TEST(LuggageControl, IsLockedExactlyWhileDisabledAndQueuesAStandOnce) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Luggage");
    // Adding the component to an inactive object makes the locked state visible before it was ever
    // enabled.
    object.SetActive(false);
    auto* luggage = object.AddComponent<LuggageControl>();
    EXPECT_TRUE(luggage->isLock);
    object.SetActive(true);
    EXPECT_FALSE(luggage->isLock);
    auto* first = tw->CreateObject("Stand1").AddComponent<ReservationSpotVehicle>();
    auto* second = tw->CreateObject("Stand2").AddComponent<ReservationSpotVehicle>();
    luggage->AddTarget(*first);
    luggage->AddTarget(*second);
    // The repeated stand must neither be added again nor move its first entry: the list stays
    // first, second.
    luggage->AddTarget(*first);
    ASSERT_EQ(luggage->targets.size(), 2U);
    EXPECT_EQ(luggage->targets[0].Get(), first);
    EXPECT_EQ(luggage->targets[1].Get(), second);
    luggage->SetEnabled(false);
    EXPECT_TRUE(luggage->isLock);
}

} // namespace
