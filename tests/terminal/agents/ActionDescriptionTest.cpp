/*
 * Checks the text that actions give for themselves when created by type name with nothing set on
 * them. The first table pins whole strings, the second only how the text starts, since a vector
 * follows there.
 */
#include "engine/fsm/ActionTask.h"
#include "engine/reflect/TypeInfo.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(AgentActionDescriptions, ReadAsTheGraphListingShowsThem) {
    // The world is needed only for its filled type registry; no frame is stepped.
    testsupport::TestWorld tw;
    const struct {
        const char* type;
        const char* description;
    } cases[] = {
        {"Walk", "Walk to none"},          {"WalkNear", "Walk near to none"},
        {"DOMove", "DOMove to none"},      {"DOMoveAndRotate", "DOMoveAndRotate to none"},
        {"FaceDirection", "Face to none"}, {"WaitRandom", "Wait random sec."},
        {"DOLookAt", "DOLookAt"},          {"RotateAround", "RotateAround"},
        {"WanderGuard", "WanderGuard"},    {"RandomOffset", "RandomOffset"},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* type = tw.types().Find(c.type);
        // A missing type has to stop the test here, as the next line dereferences it.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->CreateAction()->Description(), c.description);
    }
    const struct {
        const char* type;
        const char* prefix;
    } vectors[] = {{"FaceDirectionVector3", "Face to "},
                   {"DOLookAtXZ", "DO Look At XZ "},
                   {"DODirection", "DO Direction "}};
    for (const auto& c : vectors) {
        const std::string description = tw.types().Find(c.type)->CreateAction()->Description();
        EXPECT_TRUE(description.starts_with(c.prefix)) << description;
        // "Face to " has 8 characters, so that description needs at least 9 to pass.
        EXPECT_GT(description.size(), std::string(c.prefix).size()) << "followed by the vector";
    }
}

} // namespace
