#include "engine/core/Transform.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

struct Tree {
    // The members refer to transforms of objects in the TestWorld, so a Tree must not outlive its
    // world.
    engine::Transform& root;
    engine::Transform& arm;
    engine::Transform& hand;
    engine::Transform& other;
};

Tree MakeTree(TestWorld& tw) {
    engine::Transform& root = tw->CreateObject("Root").transform();
    engine::Transform& arm = tw->CreateObject("Arm").transform();
    engine::Transform& hand = tw->CreateObject("Hand").transform();
    engine::Transform& other = tw->CreateObject("Other").transform();
    // Passing false keeps the local values instead of the world place. With the local positions
    // set below, the hand ends up at (0, 0, 2) + (1, 0, 0) = (1, 0, 2).
    arm.SetParent(&root, false);
    hand.SetParent(&arm, false);
    arm.SetLocalPosition({0.0F, 0.0F, 2.0F});
    hand.SetLocalPosition({1.0F, 0.0F, 0.0F});
    other.SetLocalPosition({0.0F, 5.0F, 0.0F});
    return {root, arm, hand, other};
}

// The world rotation and scale as the chain of local ones gives them, worked out afresh.
glm::quat ChainRotation(const engine::Transform& transform) {
    glm::quat rotation = transform.localRotation();
    for (const engine::Transform* above = transform.parent(); above; above = above->parent()) {
        rotation = above->localRotation() * rotation;
    }
    return rotation;
}

glm::vec3 ChainScale(const engine::Transform& transform) {
    glm::vec3 scale = transform.localScale();
    for (const engine::Transform* above = transform.parent(); above; above = above->parent()) {
        scale *= above->localScale();
    }
    return scale;
}

// The same turn, whichever sign the quaternion takes.
bool SameTurn(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0F - 1e-5F;
}

// A hand read before and after a change anywhere above it: the world matrix it keeps between reads
// follows every change of itself, its parent, its grandparent and its place in the tree.
TEST(Transform, TheWorldPlaceFollowsEveryChangeAboveIt) {
    struct Case {
        std::string change;
        std::function<void(Tree&)> apply;
        glm::vec3 handAfter;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](Tree& t) {
             t.root.SetLocalPosition({10.0F, 0.0F, 0.0F});
         },
         {11.0F, 0.0F, 2.0F}},
        {"root moved in the world",
         [](Tree& t) {
             t.root.SetPosition({0.0F, 3.0F, 0.0F});
         },
         {1.0F, 3.0F, 2.0F}},
        {"arm turned a quarter about y",
         [](Tree& t) {
             t.arm.SetLocalRotation(engine::EulerDegreesToQuat({0.0F, 90.0F, 0.0F}));
         },
         {0.0F, 0.0F, 1.0F}},
        {"arm turned by Euler angles",
         [](Tree& t) {
             t.arm.SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
         },
         {0.0F, 0.0F, 1.0F}},
        {"arm turned in the world",
         [](Tree& t) {
             t.arm.SetRotation(engine::EulerDegreesToQuat({0.0F, 90.0F, 0.0F}));
         },
         {0.0F, 0.0F, 1.0F}},
        {"root scaled",
         [](Tree& t) {
             t.root.SetLocalScale({2.0F, 2.0F, 2.0F});
         },
         {2.0F, 0.0F, 4.0F}},
        {"hand moved to another parent in place",
         [](Tree& t) { t.hand.SetParent(&t.other, true); },
         {1.0F, 0.0F, 2.0F}},
        {"hand moved to another parent by its local place",
         [](Tree& t) { t.hand.SetParent(&t.other, false); },
         {1.0F, 5.0F, 0.0F}},
        {"arm taken out of the tree", [](Tree& t) { t.arm.SetParent(nullptr, false); }, {1.0F, 0.0F, 2.0F}},
        {"arm set where it is, then root moved",
         [](Tree& t) {
             t.arm.SetLocalPosition({0.0F, 0.0F, 2.0F});
             t.root.SetLocalPosition({10.0F, 0.0F, 0.0F});
         },
         {11.0F, 0.0F, 2.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TestWorld tw;
        Tree tree = MakeTree(tw);
        ASSERT_LT(glm::distance(tree.hand.position(), glm::vec3(1.0F, 0.0F, 2.0F)), 1e-5F);
        const glm::vec4 handOrigin(1.0F, 0.0F, 2.0F, 1.0F);
        ASSERT_LT(glm::length(glm::vec3(tree.hand.WorldToLocalMatrix() * handOrigin)), 1e-5F);
        ASSERT_TRUE(SameTurn(tree.hand.rotation(), ChainRotation(tree.hand)));
        ASSERT_EQ(tree.hand.lossyScale(), ChainScale(tree.hand));
        c.apply(tree);
        EXPECT_TRUE(SameTurn(tree.hand.rotation(), ChainRotation(tree.hand)));
        EXPECT_LT(glm::distance(tree.hand.lossyScale(), ChainScale(tree.hand)), 1e-5F);
        EXPECT_LT(glm::distance(tree.hand.position(), c.handAfter), 1e-5F);
        EXPECT_LT(glm::distance(tree.hand.TransformPoint(glm::vec3(0.0F)), c.handAfter), 1e-5F);
        EXPECT_LT(glm::length(glm::vec3(tree.hand.WorldToLocalMatrix() * glm::vec4(c.handAfter, 1.0F))),
                  1e-5F);
    }
}

// Moving a parent twice between reads, and reading a child the first time only after both moves.
TEST(Transform, AChildReadForTheFirstTimeAfterSeveralMovesSeesTheLast) {
    TestWorld tw;
    Tree tree = MakeTree(tw);
    // Reads the arm but not the hand, so just one of them has been read when the root moves.
    EXPECT_LT(glm::distance(tree.arm.position(), glm::vec3(0.0F, 0.0F, 2.0F)), 1e-5F);
    tree.root.SetLocalPosition({1.0F, 0.0F, 0.0F});
    tree.root.SetLocalPosition({2.0F, 0.0F, 0.0F});
    EXPECT_LT(glm::distance(tree.hand.position(), glm::vec3(3.0F, 0.0F, 2.0F)), 1e-5F);
    // Replaces the arm's offset of 2 on z with 1 on y: the hand is now at (2, 0, 0) + (0, 1, 0) +
    // (1, 0, 0) = (3, 1, 0).
    tree.arm.SetLocalPosition({0.0F, 1.0F, 0.0F});
    EXPECT_LT(glm::distance(tree.hand.position(), glm::vec3(3.0F, 1.0F, 0.0F)), 1e-5F);
    EXPECT_LT(glm::distance(tree.arm.position(), glm::vec3(2.0F, 1.0F, 0.0F)), 1e-5F);
}

// Setting the same world rotation, or looking at the same point, again after a change above or of the
// hand itself reaches it again: nothing of the first setting may be reused once the parents turned.
TEST(Transform, TheSameWorldRotationSetAgainAfterAChangeIsReachedAgain) {
    struct Case {
        std::string change;
        std::function<void(Tree&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}},
        {"root turned",
         [](Tree& t) {
             t.root.SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
         }},
        {"arm turned in the world",
         [](Tree& t) {
             t.arm.SetRotation(engine::EulerDegreesToQuat({30.0F, 0.0F, 0.0F}));
         }},
        {"root moved",
         [](Tree& t) {
             t.root.SetLocalPosition({0.0F, 4.0F, -3.0F});
         }},
        {"hand turned locally",
         [](Tree& t) {
             t.hand.SetLocalEulerAngles({0.0F, 0.0F, 45.0F});
         }},
        {"hand moved to a turned parent",
         [](Tree& t) {
             t.other.SetLocalEulerAngles({0.0F, 180.0F, 0.0F});
             t.hand.SetParent(&t.other, false);
         }},
    };
    const glm::quat wanted = engine::EulerDegreesToQuat({10.0F, 20.0F, 0.0F});
    const glm::vec3 target{5.0F, 1.0F, 7.0F};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TestWorld tw;
        Tree tree = MakeTree(tw);
        tree.hand.SetRotation(wanted);
        ASSERT_TRUE(SameTurn(tree.hand.rotation(), wanted));
        c.apply(tree);
        tree.hand.SetRotation(wanted);
        EXPECT_TRUE(SameTurn(tree.hand.rotation(), wanted));

        TestWorld lookWorld;
        Tree looking = MakeTree(lookWorld);
        looking.hand.LookAt(target);
        c.apply(looking);
        looking.hand.LookAt(target);
        EXPECT_LT(glm::distance(looking.hand.forward(), glm::normalize(target - looking.hand.position())),
                  1e-5F);
    }
}

// A chain of three fresh transforms, nothing read from them yet.
std::vector<engine::Transform*> MakeChain(TestWorld& tw) {
    std::vector<engine::Transform*> chain;
    for (const char* name : {"Root", "Arm", "Hand"}) {
        engine::Transform& link = tw->CreateObject(name).transform();
        link.SetParent(chain.empty() ? nullptr : chain.back(), false);
        chain.push_back(&link);
    }
    return chain;
}

// Rotations and scales read on their own, without any matrix: the root's turn or growth still reaches
// the grandchild read before.
TEST(Transform, AWorldRotationOrScaleReadAloneFollowsTheRoot) {
    TestWorld tw;
    const std::vector<engine::Transform*> turning = MakeChain(tw);
    engine::Transform& turningHand = *turning.back();
    turningHand.SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
    ASSERT_TRUE(SameTurn(turningHand.rotation(), turningHand.localRotation()));
    turning.front()->SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
    EXPECT_TRUE(SameTurn(turningHand.rotation(), ChainRotation(turningHand)));

    const std::vector<engine::Transform*> growing = MakeChain(tw);
    ASSERT_EQ(growing.back()->lossyScale(), glm::vec3(1.0F));
    growing.front()->SetLocalScale(glm::vec3(3.0F));
    EXPECT_EQ(growing.back()->lossyScale(), glm::vec3(3.0F));
}

// A world place asked for under a parent scaled to nothing (one popping in) cannot be reached: the child
// keeps its place instead of taking the infinities of the parent's inverse.
TEST(Transform, APlaceAskedForUnderAParentScaledToNothingKeepsTheChildWhereItWas) {
    TestWorld tw;
    Tree tree = MakeTree(tw);
    tree.arm.SetLocalScale(glm::vec3(0.0F));
    tree.hand.SetPosition({4.0F, 0.0F, 0.0F});
    EXPECT_EQ(tree.hand.localPosition(), glm::vec3(1.0F, 0.0F, 0.0F));
    tree.arm.SetLocalScale(glm::vec3(1.0F));
    EXPECT_LT(glm::distance(tree.hand.position(), glm::vec3(1.0F, 0.0F, 2.0F)), 1e-5F);
}

} // namespace
