/*
 * Checks scene queries through the static Physics calls: which collider a ray or sphere finds,
 * given layers, triggers, distance limits and the state of the objects. Most tests place boxes
 * along z with Block, cast kForward from the origin and compare the name of what was hit. Changes
 * made to a transform or shape after its collider exists are followed by SyncTransforms or by Step
 * before the next cast. The last tests cover a world without physics and the conversion of layer
 * names to numbers.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::LayerMask;
using engine::TriggerQuery;
using testsupport::TestWorld;

// Has no name of its own in these tests, so GetMask is given it as the text "8".
constexpr int kVehicleLayer = 8;

// The box keeps its default size of 1, so its near face is at z - 0.5. The object is placed before
// the collider is added, and callers cast at it without a sync.
engine::SceneObject& Block(engine::World& world, const std::string& name, float z, int layer,
                           bool isTrigger = false) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition({0.0F, 0.0F, z});
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->isTrigger = isTrigger;
    return object;
}

// A miss becomes the empty string, which lets a table expect "" where nothing should be hit.
std::string HitName(const std::optional<engine::RaycastHit>& hit) {
    return hit ? hit->object->name() : "";
}

const engine::Ray kForward{{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F}};

// An empty expected name stands for a miss.
struct MaskCase {
    const char* name;
    LayerMask mask;
    const char* expected;
};

// A vehicle (layer 8) at 5, the ground (Default) at 10, a hidden marker ("Ignore Raycast") at 15.
const MaskCase kMaskCases[] = {
    {"Everything", LayerMask::Everything(), "Vehicle"},
    {"DefaultOnly", LayerMask::GetMask({"Default"}), "Ground"},
    {"DefaultRaycastLayers", LayerMask::DefaultRaycastLayers(), "Vehicle"},
    {"IgnoreRaycastOnly", LayerMask::Layer(LayerMask::kIgnoreRaycastLayer), "Marker"},
    {"VehiclesAndMarkers", LayerMask::GetMask({"8", "Ignore Raycast"}), "Vehicle"},
    {"Nothing", LayerMask::Nothing(), ""},
};

class RaycastMask : public ::testing::TestWithParam<MaskCase> {};

// The three boxes stand in one line, so the mask decides which of them the ray passes through.
// With Default alone it goes through the vehicle at 5 and reports the ground at 10; with layers 8
// and "Ignore Raycast" the vehicle wins over the marker as the nearer one.
TEST_P(RaycastMask, HitsTheNearestColliderOnTheMaskedLayers) {
    TestWorld tw;
    Block(tw.world(), "Vehicle", 5.0F, kVehicleLayer);
    Block(tw.world(), "Ground", 10.0F, 0);
    Block(tw.world(), "Marker", 15.0F, LayerMask::kIgnoreRaycastLayer);
    EXPECT_EQ(HitName(engine::Physics::Raycast(kForward, engine::PhysicsWorld::kUnlimited, GetParam().mask)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, RaycastMask, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits lie on both sides of the face at 4.5: 4.4 falls short and 4.6 reaches it. Zero and
// negative limits hit nothing and must not be taken for unlimited.
struct DistanceCase {
    float maxDistance;
    bool hits;
};

class RaycastDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(RaycastDistance, ReachesOnlyAsFarAsAllowed) {
    TestWorld tw;
    // Its near face is at z = 4.5.
    Block(tw.world(), "Vehicle", 5.0F, 0);
    const auto hit = engine::Physics::Raycast(kForward, GetParam().maxDistance);
    ASSERT_EQ(hit.has_value(), GetParam().hits);
    if (hit) {
        EXPECT_NEAR(hit->distance, 4.5F, 1e-3F);
        EXPECT_NEAR(hit->point.z, 4.5F, 1e-3F);
        EXPECT_NEAR(hit->normal.z, -1.0F, 1e-3F);
        // The hit names the collider as well as its object, and the two have to belong together.
        EXPECT_EQ(hit->collider.Get(), hit->object->GetComponent<engine::Collider>());
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, RaycastDistance,
                         ::testing::Values(DistanceCase{4.4F, false}, DistanceCase{4.6F, true},
                                           DistanceCase{engine::PhysicsWorld::kUnlimited, true},
                                           DistanceCase{0.0F, false}, DistanceCase{-10.0F, false}));

// The trigger stands in front of the wall, so ignoring it must let the ray go on to the wall
// instead of ending in a miss.
TEST(PhysicsRaycast, TriggersAreHitUnlessTheQueryIgnoresThem) {
    TestWorld tw;
    Block(tw.world(), "Volume", 3.0F, 0, true);
    Block(tw.world(), "Wall", 10.0F, 0);
    const auto mask = LayerMask::DefaultRaycastLayers();
    const float unlimited = engine::PhysicsWorld::kUnlimited;
    EXPECT_EQ(HitName(engine::Physics::Raycast(kForward, unlimited, mask, TriggerQuery::Collide)), "Volume");
    EXPECT_EQ(HitName(engine::Physics::Raycast(kForward, unlimited, mask, TriggerQuery::Ignore)), "Wall");
}

TEST(PhysicsRaycast, ARayFromInsideAColliderPassesThroughIt) {
    TestWorld tw;
    engine::SceneObject& car = tw->CreateObject("Car");
    // Reaches from z = -2 to 2 around the ray's origin. Neither the start inside nor the exit at z
    // = 2 counts as a hit, so a vehicle can cast from its own centre.
    car.AddComponent<engine::BoxCollider>()->size = {2.0F, 2.0F, 4.0F};
    Block(tw.world(), "CarAhead", 8.0F, 0);
    EXPECT_EQ(HitName(engine::Physics::Raycast(kForward, 10.0F)), "CarAhead");
}

TEST(PhysicsRaycast, ADirectionTooShortToNormaliseHitsNothing) {
    TestWorld tw;
    Block(tw.world(), "Wall", 5.0F, 0);
    // A direction this short is treated as none. The next ray is 3 long and works, so callers need
    // not normalise.
    EXPECT_FALSE(engine::Physics::Raycast({{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 5e-6F}}));
    EXPECT_EQ(HitName(engine::Physics::Raycast({{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 3.0F}})), "Wall");
}

TEST(PhysicsRaycast, FarAwayCollidersAreHitWithoutALimit) {
    TestWorld tw;
    Block(tw.world(), "Tower", 4000.0F, 0);
    // With no distance given the ray has no limit; the near face is at 4000 - 0.5.
    const auto hit = engine::Physics::Raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3999.5F, 0.05F);
}

TEST(PhysicsRaycast, ShapesFollowTheirObjectsRotationScaleAndCentre) {
    TestWorld tw;
    engine::SceneObject& hangar = tw->CreateObject("Hangar");
    hangar.transform().SetPosition({0.0F, 0.0F, 10.0F});
    hangar.transform().SetLocalScale(glm::vec3(2.0F));
    engine::SceneObject& door = tw->CreateObject("Door");
    // The door's local position stays at zero, so it sits at the hangar's (0, 0, 10) and takes on
    // its scale of 2.
    door.transform().SetParent(&hangar.transform(), false);
    door.transform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
    auto* capsule = door.AddComponent<engine::CapsuleCollider>();
    capsule->direction = engine::CapsuleDirection::X;
    capsule->center = {0.0F, 0.0F, 0.0F};
    capsule->radius = 0.5F;
    capsule->height = 4.0F;
    // Transforms and shape fields were set after the collider was added, so the physics world
    // needs them before the cast.
    engine::Physics::SyncTransforms();
    // The capsule's x axis now lies along the world's z: its near cap reaches 2 * 2 units towards us.
    const auto hit = engine::Physics::Raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.0F, 1e-2F);

    // The offset is scaled with the object: 5 becomes 10 units up, so the ray at y = 0 passes
    // below and the one at y = 10 hits.
    capsule->center = {0.0F, 5.0F, 0.0F};
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(engine::Physics::Raycast(kForward));
    EXPECT_TRUE(engine::Physics::Raycast({{0.0F, 10.0F, 0.0F}, {0.0F, 0.0F, 1.0F}}));
}

// Moves its object in Update and casts in LateUpdate, as a look-ahead ray of a vehicle would.
class LateCaster : public engine::Component {
public:
    // Name hit in the latest LateUpdate, or empty after a miss.
    std::string seen;

protected:
    void Update() override { transform().SetPosition({0.0F, 0.0F, 20.0F}); }
    void LateUpdate() override {
        // The limit of 25 reaches the sphere at its new place, z = 20, but not at z = 100 where it
        // began. A hit therefore proves that the move arrived between the two hooks.
        const auto hit = engine::Physics::Raycast({{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F}}, 25.0F);
        seen = HitName(hit);
    }
};

TEST(PhysicsRaycast, LateUpdatesSeeWhereUpdatesMovedTheColliders) {
    TestWorld tw;
    engine::SceneObject& mover = tw->CreateObject("Mover");
    mover.transform().SetPosition({0.0F, 0.0F, 100.0F});
    mover.AddComponent<engine::SphereCollider>();
    auto* caster = mover.AddComponent<LateCaster>();
    // A single step, so that Update and LateUpdate belong to the same frame.
    tw.Step();
    EXPECT_EQ(caster->seen, "Mover");
}

TEST(PhysicsRaycast, DisabledCollidersAreNotHit) {
    TestWorld tw;
    engine::SceneObject& wall = Block(tw.world(), "Wall", 5.0F, 0);
    // Disabling, enabling and deactivating take effect on the very next cast, with no step or sync
    // between.
    wall.GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast(kForward));
    wall.GetComponent<engine::Collider>()->SetEnabled(true);
    EXPECT_TRUE(engine::Physics::Raycast(kForward));
    wall.SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(kForward));
}

// A position that is not a number must keep the collider out of the physics world without losing
// it: once the position is finite, it joins with no further call on the collider.
TEST(PhysicsRaycast, AnObjectWithoutAFinitePlaceJoinsOnceItHasOne) {
    TestWorld tw;
    engine::SceneObject& lost = tw->CreateObject("Lost");
    lost.transform().SetPosition({std::nanf(""), 0.0F, 5.0F});
    lost.AddComponent<engine::BoxCollider>();
    // The trigger spans 20 units each way from the origin, so "Lost" at z = 5 is inside it and
    // forms a pair as soon as it joins.
    Block(tw.world(), "Gate", 0.0F, 0, true).GetComponent<engine::BoxCollider>()->size = glm::vec3(40.0F);
    tw.Step(3);
    EXPECT_EQ(tw->GetSystem<engine::PhysicsWorld>()->TriggerPairCount(), 0U);
    // Triggers are ignored because the ray would otherwise meet the gate at z = -20. The range
    // runs on to z = 70, well past z = 5.
    EXPECT_FALSE(engine::Physics::Raycast({{0.0F, 0.0F, -30.0F}, {0.0F, 0.0F, 1.0F}}, 100.0F,
                                          LayerMask::Everything(), TriggerQuery::Ignore));
    lost.transform().SetPosition({0.0F, 0.0F, 5.0F});
    tw.Step(3);
    EXPECT_EQ(tw->GetSystem<engine::PhysicsWorld>()->TriggerPairCount(), 1U);
    EXPECT_EQ(HitName(engine::Physics::Raycast({{0.0F, 0.0F, -30.0F}, {0.0F, 0.0F, 1.0F}}, 100.0F,
                                               LayerMask::Everything(), TriggerQuery::Ignore)),
              "Lost");
}

TEST(PhysicsOverlap, FindsTouchingCollidersInCreationOrder) {
    TestWorld tw;
    Block(tw.world(), "Far", 9.0F, 0);
    Block(tw.world(), "Marker", 2.0F, LayerMask::kIgnoreRaycastLayer, true);
    Block(tw.world(), "Near", -2.0F, 0);
    std::vector<engine::Collider*> found;
    // Both near boxes have a face 1.5 from the centre, within the radius 2, while "Far" begins at
    // 8.5. At equal distance the order can only come from creation. With no mask given the query
    // also finds the "Ignore Raycast" layer, which DefaultRaycastLayers leaves out.
    engine::Physics::OverlapSphere({0.0F, 0.0F, 0.0F}, 2.0F, found);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0]->sceneObject().name(), "Marker");
    EXPECT_EQ(found[1]->sceneObject().name(), "Near");

    // Emptied so that the count below covers the second query alone.
    found.clear();
    engine::Physics::OverlapSphere({0.0F, 0.0F, 0.0F}, 2.0F, found, LayerMask::Everything(),
                                   TriggerQuery::Ignore);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0]->sceneObject().name(), "Near");
}

TEST(PhysicsRaycast, WithoutAPhysicsWorldNothingIsHit) {
    engine::TypeRegistry types;
    // Built directly instead of through TestWorld, so it has no PhysicsWorld. Adding a collider
    // and casting must both still work, with the collider staying outside and the ray missing.
    engine::World world(types, engine::WorldSettings{});
    engine::SceneObject& wall = world.CreateObject("Wall");
    wall.AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(wall.GetComponent<engine::Collider>()->InPhysicsWorld());
    EXPECT_FALSE(engine::Physics::Raycast({{0.0F, 0.0F, -5.0F}, {0.0F, 0.0F, 1.0F}}));
}

TEST(LayerMasks, NamesAndNumbers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("31"), 31);
    // Numbers are accepted as names from 0 to 31; anything beyond, like an unknown name, gives -1.
    EXPECT_EQ(LayerMask::NameToLayer("32"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), -1);
    // Bits 0 and 5 make 1 + 32 = 33, and the unknown name adds nothing.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Vehicles"}).value, 0b100001U);
    EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(0));
    EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(2));
    // A mask has 32 bits, numbered 0 to 31, so even the full mask must answer no for layer 32.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

} // namespace
