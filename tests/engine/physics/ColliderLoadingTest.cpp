/*
 * Loads the "Colliders" scene from JSON and checks both the component fields it fills and the
 * physics world that results. A field with a bad value is logged with file, object and field name
 * and keeps its default, while the scene still loads. Casting rays at the loaded shapes, and at a
 * copy of one, shows that they really take part in queries.
 */
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registration.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::LayerMask;
using testsupport::TestWorld;

// Gives the loader one mask field for each case the test reads, including one with a value it must
// reject.
class MaskHolder : public engine::Component {
public:
    LayerMask all;
    LayerMask listed;
    LayerMask bits;
    // Starts as layer 3 so that a rejected value can be told from one that was overwritten or
    // cleared.
    LayerMask broken = LayerMask::Layer(3);
};

testsupport::TestWorldOptions Fixture() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "physics";
    // Registration ties the type and field names used in the scene file to these members.
    options.extraTypes = [](engine::TypeRegistry& types) {
        types.Component<MaskHolder>("MaskHolder")
            .Field("all", &MaskHolder::all)
            .Field("listed", &MaskHolder::listed)
            .Field("bits", &MaskHolder::bits)
            .Field("broken", &MaskHolder::broken);
    };
    return options;
}

template <class T>
T& On(engine::World& world, std::string_view path) {
    engine::SceneObject* object = world.scenes().activeScene().FindByPath(path);
    // A fatal assertion cannot be used in a function that returns a value, so this one just
    // reports the path. The object and its component must exist for the next line.
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<T>();
}

TEST(ColliderLoading, ReadsShapesAndMasksAndReportsBadFields) {
    engine::LogCapture log;
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Colliders"));
    // Forward slashes on every platform, to match the path as the log messages write it.
    const std::string file = (testsupport::FixturesDir() / "physics/scenes/Colliders.json").generic_string();
    EXPECT_TRUE(
        log.Contains(file + ": object 'Broken', field 'BoxCollider.size': expected an array of 3 numbers"));
    EXPECT_TRUE(log.Contains(file +
                             ": object 'Masks', field 'MaskHolder.broken': expected a layer name or a number "
                             "0..31, got \"Vehicles\""));
    // Exactly the two errors above, so all other fields of the scene were accepted.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2U);

    auto& gate = On<engine::BoxCollider>(tw.world(), "Gate");
    EXPECT_TRUE(gate.isTrigger);
    EXPECT_EQ(gate.center, glm::vec3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(gate.size, glm::vec3(2.0F));
    EXPECT_EQ(gate.layer(), 8);
    EXPECT_TRUE(gate.CompareTag("Car"));
    auto& pillar = On<engine::CapsuleCollider>(tw.world(), "Pillar");
    EXPECT_EQ(pillar.direction, engine::CapsuleDirection::Z);
    EXPECT_FLOAT_EQ(pillar.height, 3.0F);
    EXPECT_FLOAT_EQ(On<engine::SphereCollider>(tw.world(), "Ball").radius, 2.0F);
    // The size with the bad array stays at its default of 1 on each axis.
    EXPECT_EQ(On<engine::BoxCollider>(tw.world(), "Broken").size, glm::vec3(1.0F));

    auto& masks = On<MaskHolder>(tw.world(), "Masks");
    EXPECT_EQ(masks.all, LayerMask::Everything());
    // 0x101 has bits 0 and 8 set, so the list named layers 0 and 8; the 5 below is bits 0 and 2.
    EXPECT_EQ(masks.listed.value, 0x101U);
    EXPECT_EQ(masks.bits.value, 5U);
    EXPECT_EQ(masks.broken, LayerMask::Layer(3));

    // The capsule lies along z: its near cap is 1.5 units before its centre.
    const auto hit = engine::Physics::Raycast({{0.0F, 0.0F, 3.0F}, {0.0F, 0.0F, 1.0F}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Pillar");
    // From z = 3, a distance of 5.5 puts the cap at z = 8.5, and the centre 1.5 further on at z =
    // 10.
    EXPECT_NEAR(hit->distance, 5.5F, 1e-2F);
}

TEST(ColliderLoading, CopiesCarryTheirCollidersIntoThePhysicsWorld) {
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Colliders"));
    engine::SceneObject& ball = *tw->scenes().activeScene().FindByPath("Ball");
    engine::SceneObject& copy = tw->Instantiate(ball);
    copy.transform().SetPosition({0.0F, 0.0F, -10.0F});
    // The copy was moved after its collider was made, so the new position has to be carried into
    // the physics world before the cast.
    engine::Physics::SyncTransforms();
    const auto hit = engine::Physics::Raycast({{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, -1.0F}});
    ASSERT_TRUE(hit);
    // Compared by address, to be sure the copy was hit and not the original. Its radius of 2 puts
    // the near surface at z = -8.
    EXPECT_EQ(hit->object.Get(), &copy);
    EXPECT_NEAR(hit->distance, 8.0F, 1e-2F);
}

} // namespace
