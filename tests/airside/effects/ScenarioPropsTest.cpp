/*
 * Loads one authored scene of decorations and vehicle parts and checks it at two moments. Straight
 * after loading, with no frame run, the fields must hold what the scene data says, including
 * references between objects. After the first 0.6 seconds the parts must have found their partners
 * and taken their starting poses.
 */
#include "airside/effects/AircraftAnimations.h"
#include "airside/effects/AntennaDish.h"
#include "airside/effects/BounceEffect.h"
#include "airside/effects/BounceManager.h"
#include "airside/effects/CarBodyTilt.h"
#include "airside/effects/LandingGear.h"
#include "airside/effects/Rotator.h"
#include "airside/effects/ScaleBounce.h"
#include "airside/effects/ShakeLoop.h"
#include "airside/effects/UpDownAnimation.h"
#include "airside/vehicles/Vehicle.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// Decorations and vehicle parts as scene data authors them.
struct PropsScene {
    TestWorld tw{testsupport::FixtureOptions("effects")};
    PropsScene() { EXPECT_TRUE(tw.LoadScene("Props")); }
    template <class T>
    T& Get(const char* path) {
        // The path runs from a root object down through its children, and it must name an object
        // that carries a T, since both lookups are dereferenced directly.
        return *tw->Find(path)->GetComponent<T>();
    }
};

TEST(ScenarioProps, ReadsEveryAuthoredField) {
    PropsScene scene;
    const auto& bob = scene.Get<UpDownAnimation>("Buoy");
    EXPECT_EQ(bob.timeAnimation, 0.8F);
    EXPECT_EQ(bob.valuePositionY, 0.5F);
    EXPECT_EQ(bob.axes, Axes::z);
    // The curve is interpolated between its keys, hence a tolerance where the plain fields are
    // compared exactly.
    EXPECT_NEAR(bob.curve.Evaluate(0.5F), 0.5F, 1e-4F);
    EXPECT_EQ(bob.startPos, glm::vec3(0.0F, 1.0F, 0.0F));

    const auto& fan = scene.Get<Rotator>("Fan");
    EXPECT_EQ(fan.speed, 90.0F);
    EXPECT_FALSE(fan.clockwise);
    EXPECT_EQ(fan.dir, glm::vec3(0.0F, 0.0F, 1.0F));
    EXPECT_EQ(scene.Get<AntennaDish>("Dish").angleRange, glm::vec2(-45.0F, 30.0F));
    EXPECT_EQ(scene.Get<CarBodyTilt>("Van/Body").tiltAmount_Front, 6.0F);
    EXPECT_EQ(scene.Get<CarBodyTilt>("Van/Body").damping, 2.0F);
    // Compares addresses: the authored reference must resolve to the very component on the parent
    // object.
    EXPECT_EQ(scene.Get<AircraftAnimations>("Aircraft/Body").vehicle.Get(), &scene.Get<Vehicle>("Aircraft"));
    EXPECT_EQ(scene.Get<LandingGear>("Aircraft/Body/Gear").targetRotation, glm::vec3(80.0F, 0.0F, 0.0F));
    EXPECT_EQ(scene.Get<LandingGear>("Aircraft/Body/Gear").duration, 0.6F);
    EXPECT_EQ(scene.Get<BounceEffect>("Signs/Left").bounceMultiplier, 1.3F);
    EXPECT_EQ(scene.Get<ShakeLoop>("Kettle").distance, 0.1F);
    EXPECT_EQ(scene.Get<ScaleBounce>("Kettle").strength, glm::vec3(0.2F));
}

TEST(ScenarioProps, TheSceneComesAliveOnItsFirstFrames) {
    PropsScene scene;
    // Long enough to pass the half second after which the aircraft's animations collect their
    // parts.
    scene.tw.StepSeconds(0.6);
    EXPECT_EQ(scene.Get<CarBodyTilt>("Van/Body").carTransform.Get(), scene.tw->Find("Van")) << "its parent";
    EXPECT_EQ(scene.Get<BounceManager>("Signs").bounceEffects.size(), 1U) << "the authored list is kept";
    engine::Transform& van = scene.tw->Find("Van")->transform();
    // Two flags that differ mean exactly one of the two skins is active, whichever was picked.
    EXPECT_NE(van.Find("Red")->Owner().activeSelf(), van.Find("Blue")->Owner().activeSelf())
        << "one skin shown";
    const auto& aircraft = scene.Get<AircraftAnimations>("Aircraft/Body");
    EXPECT_TRUE(aircraft.isInitialized);
    // The authored target rotation of 80 degrees, reached although nothing asked the gear to move:
    // it starts out retracted.
    EXPECT_NEAR(scene.Get<LandingGear>("Aircraft/Body/Gear").transform().localEulerAngles().x, 80.0F, 1e-3F);
}

} // namespace
