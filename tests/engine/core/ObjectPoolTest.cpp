/*
 * Checks how an object pool hands out copies of a template and takes them back. A shared fixture
 * builds a world, an inactive template with scale 2 and a parent layer. The tests follow copies
 * through Take and Return by their addresses and by the created and idle counts.
 */
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

struct PoolFixture {
    // Members are built in this order and destroyed in reverse: the world must exist before it
    // creates the objects, and the pool goes before the world that owns them.
    TestWorld tw;
    engine::SceneObject& original = tw->CreateObject("Pop");
    engine::SceneObject& layer = tw->CreateObject("Layer");
    engine::ObjectPool pool{original};

    PoolFixture() {
        original.transform().SetLocalScale({2.0F, 2.0F, 2.0F});
        // Copies must come out active although the template itself is not.
        original.SetActive(false);
    }
    engine::SceneObject* Take(const glm::vec3& position) {
        return pool.Take(position, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), &layer.transform());
    }
};

TEST(ObjectPool, ANewCopyIsActiveAtThePositionUnderTheParentWithTheTemplateScale) {
    PoolFixture f;
    engine::SceneObject* pop = f.Take({10.0F, 20.0F, 0.0F});
    ASSERT_NE(pop, nullptr);
    EXPECT_NE(pop, &f.original);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(pop->transform().parent(), &f.layer.transform());
    EXPECT_EQ(pop->transform().position(), glm::vec3(10.0F, 20.0F, 0.0F));
    EXPECT_EQ(pop->transform().localScale(), glm::vec3(2.0F));
    EXPECT_EQ(f.pool.CreatedCount(), 1U);
}

TEST(ObjectPool, AReturnedCopyIsDeactivatedAndComesBackAtScaleZeroWhereItIsTaken) {
    PoolFixture f;
    engine::SceneObject* first = f.Take({1.0F, 1.0F, 0.0F});
    f.pool.Return(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(f.pool.IdleCount(), 1U);
    engine::SceneObject* again = f.Take({5.0F, 6.0F, 0.0F});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), glm::vec3(5.0F, 6.0F, 0.0F));
    // A reused copy has scale 0, while a new one has the template's 2, so whoever takes it has to
    // set the scale.
    EXPECT_EQ(again->transform().localScale(), glm::vec3(0.0F));
    EXPECT_EQ(f.pool.CreatedCount(), 1U);
}

TEST(ObjectPool, ReturningTwiceKeepsOneIdleCopy) {
    PoolFixture f;
    engine::SceneObject* pop = f.Take({});
    f.pool.Return(*pop);
    // A second return must not list the copy again, or two later takes would hand out the same
    // object.
    f.pool.Return(*pop);
    EXPECT_EQ(f.pool.IdleCount(), 1U);
    EXPECT_EQ(f.Take({}), pop);
    EXPECT_NE(f.Take({}), pop);
}

TEST(ObjectPool, IdleCopiesDestroyedMeanwhileAreSkipped) {
    PoolFixture f;
    engine::SceneObject* doomed = f.Take({});
    f.pool.Return(*doomed);
    f.tw->Destroy(*doomed);
    // Destruction waits for the end of the frame, so without this step the idle copy would still
    // be alive.
    f.tw.Step();
    engine::SceneObject* fresh = f.Take({});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(f.pool.CreatedCount(), 2U);
    EXPECT_EQ(f.pool.IdleCount(), 0U);
}

TEST(ObjectPool, WithoutATemplateNothingIsTaken) {
    TestWorld tw;
    engine::ObjectPool pool;
    EXPECT_EQ(pool.Take({}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), nullptr), nullptr);
}

TEST(ObjectPool, ASteadyCycleOfTakesAndReturnsMakesNoNewCopies) {
    PoolFixture f;
    f.pool.Reserve(8);
    std::vector<engine::SceneObject*> out;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 8; ++i) {
            out.push_back(f.Take({}));
        }
        for (engine::SceneObject* pop : out) {
            f.pool.Return(*pop);
        }
        out.clear();
    }
    // Five rounds of eight takes make 40, all served by the same eight copies.
    EXPECT_EQ(f.pool.CreatedCount(), 8U);
    EXPECT_EQ(f.pool.IdleCount(), 8U);
}

} // namespace
