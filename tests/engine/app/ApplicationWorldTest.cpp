#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/SystemBrowser.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A headless run answers the privacy-policy button without starting a browser on the machine.
TEST(ApplicationWorld, HeadlessBrowserRemembersAddressesInsteadOfOpeningThem) {
    // Declared before the world, so it is destroyed after it. An empty registry is enough for this
    // test.
    const engine::TypeRegistry types;
    engine::CommandLine line;
    line.headless = true;
    const std::unique_ptr<engine::World> world = engine::Application::CreateWorld(types, line);
    auto* browser = world->GetSystem<engine::SystemBrowser>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->Open("https://example.org/privacy"));
    EXPECT_FALSE(browser->Open("file:///etc/passwd"));
    // The refused file address leaves no record, so only the first call counts.
    ASSERT_EQ(browser->opened().size(), 1U);
    EXPECT_EQ(browser->opened().front(), "https://example.org/privacy");
}

// No one sees the frames of a headless run: its render phase gathers nothing to draw.
TEST(ApplicationWorld, HeadlessFramesGatherNothingToDraw) {
    const engine::TypeRegistry types;
    engine::CommandLine line;
    line.headless = true;
    const std::unique_ptr<engine::World> world = engine::Application::CreateWorld(types, line);
    world->Step(1.0 / 60.0);
    const auto* renderer =
        dynamic_cast<const engine::HeadlessRenderer*>(&world->GetSystem<engine::RenderSystem>()->renderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->frames(), 1);
}

} // namespace
