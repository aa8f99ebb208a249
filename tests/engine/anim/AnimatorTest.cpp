/*
 * Checks that an animator keeps one named bool per name, starting from an authored list, and that
 * its type, field and operation can be found through the type registry.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(Animator, KeepsNamedBoolsStartingFromTheAuthoredOnes) {
    testsupport::TestWorld tw;
    auto& animator = *tw->CreateObject("Walker").AddComponent<engine::Animator>();
    animator.parameters = {{{}, "Idle", true}};
    EXPECT_TRUE(animator.GetBool("Idle"));
    // Reading an unknown name gives false and does not create an entry, as the next check shows.
    EXPECT_FALSE(animator.GetBool("Walk")) << "never set reads false";
    EXPECT_FALSE(animator.HasParameter("Walk"));

    animator.SetBool("Walk", true);
    animator.SetBool("Idle", false);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_FALSE(animator.GetBool("Idle"));
    // Setting a new name adds an entry and setting a known one changes it in place, so "Idle" and
    // "Walk" make two.
    EXPECT_EQ(animator.parameters.size(), 2U);
    animator.SetBool("Walk", false);
    EXPECT_FALSE(animator.GetBool("Walk"));
    EXPECT_EQ(animator.parameters.size(), 2U) << "one entry per name";
}

TEST(Animator, IsRegisteredWithItsParametersAndReadableByName) {
    testsupport::TestWorld tw;
    const engine::TypeInfo* type = tw.types().Find("Animator");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("parameters"), nullptr);
    EXPECT_NE(type->FindOperation("GetBool"), nullptr);
}

} // namespace
