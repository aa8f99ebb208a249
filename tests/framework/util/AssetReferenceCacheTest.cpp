/*
 * Checks that the cache translates listed assets to identifiers and back, how it answers for
 * unlisted, null and unknown ones, and that a lookup before Initialize sets it up on demand.
 */
#include "framework/util/AssetReferenceCache.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "framework/levels/BuildInfo.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

TEST(AssetReferenceCache, IdentifiersBothWays) {
    TestWorld tw;
    auto& first = tw->assets().Add(std::make_unique<BuildInfo>(), "first");
    auto& second = tw->assets().Add(std::make_unique<BuildInfo>(), "second");
    auto& unlisted = tw->assets().Add(std::make_unique<BuildInfo>(), "unlisted");
    AssetReferenceCache cache;
    cache.cachedReferences = {SOCacheEntry{{}, "guid-1", &first}, SOCacheEntry{{}, "guid-2", &second}};
    cache.Initialize();

    std::string id;
    EXPECT_TRUE(cache.CanReference(&second, id));
    EXPECT_EQ(id, "guid-2");
    // An unlisted asset still counts as referenceable but gets a shared placeholder, so its
    // identity is lost on the way back.
    EXPECT_TRUE(cache.CanReference(&unlisted, id));
    EXPECT_EQ(id, "not_in_database");
    EXPECT_FALSE(cache.CanReference(nullptr, id));

    engine::Asset* resolved = &unlisted;
    EXPECT_TRUE(cache.TryResolveReference("guid-1", resolved));
    EXPECT_EQ(resolved, &first);
    // The placeholder resolves successfully to null, whereas an unknown identifier makes the call
    // return false. Callers must therefore check the pointer even after true.
    EXPECT_TRUE(cache.TryResolveReference("not_in_database", resolved));
    EXPECT_EQ(resolved, nullptr);
    EXPECT_FALSE(cache.TryResolveReference("guid-9", resolved));
}

TEST(AssetReferenceCache, LazyInitializationWarnsOnce) {
    engine::LogCapture log;
    TestWorld tw;
    AssetReferenceCache cache;
    engine::Asset* resolved = nullptr;
    EXPECT_FALSE(cache.IsInitialized());
    // The first lookup initializes the cache and warns; the second finds it ready and stays
    // silent, hence a count of one.
    cache.TryResolveReference("x", resolved);
    cache.TryResolveReference("y", resolved);
    EXPECT_TRUE(cache.IsInitialized());
    EXPECT_EQ(
        log.Count("Had to initialize AssetReferenceCache lazily because it wasn't initialized before use!"),
        1U);
}

} // namespace
