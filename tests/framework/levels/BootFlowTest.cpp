/*
 * Steps the game's own content from the splash scene and checks which scene it ends in, depending
 * on the publisher service's delay and the saved progress. Progress has to be written before the
 * splash is loaded, because the flow then moves on by itself as frames pass. The last two tests
 * use a bare world to check how a version label is filled from the build info asset, and what
 * happens without one.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/PublisherService.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/levels/BuildInfo.h"
#include "framework/levels/VersionDisplay.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::TestWorld;

// The delay is in seconds of stepped time: with 0.5 the service is not ready after 0.4 and is
// ready by 0.6.
testsupport::TestWorldOptions GameContent(float publisherDelay) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    options.publisherDelay = publisherDelay;
    return options;
}

std::string ActiveScene(TestWorld& tw) {
    return tw->scenes().activeScene().name();
}

// The game's build without its tutorial scene: the boot flow then routes a first run to the first level.
void WithoutTutorial(TestWorld& tw) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The helper has to
    // run before a scene is loaded, so that the flow sees the shortened list.
    ASSERT_TRUE(tw->scenes().LoadBuildList(testsupport::ContentDir() / "build.json"));
    std::vector<engine::BuildEntry> entries = tw->scenes().buildList();
    const auto tutorial = std::ranges::find(entries, "Tutorial", &engine::BuildEntry::name);
    ASSERT_NE(tutorial, entries.end());
    entries.erase(tutorial);
    tw->scenes().SetBuildList(entries);
}

TEST(ScenarioBoot, FirstRunGoesFromSplashThroughTheSelectorToTheTutorial) {
    TestWorld tw(GameContent(0.5F));
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    auto* publisher = tw->GetSystem<engine::PublisherService>();
    // Being initialized is not the same as being ready: this already holds while the splash is
    // still waiting.
    EXPECT_TRUE(publisher->IsInitialized());
    tw.StepSeconds(0.4);
    EXPECT_EQ(ActiveScene(tw), "SplashScreen") << "the splash waits for the service";
    tw.StepSeconds(0.2);
    // The delay has passed by now; the extra frames let the flow go through the selector scene to
    // its destination.
    tw.Step(2);
    EXPECT_EQ(ActiveScene(tw), "Tutorial");
    EXPECT_FALSE(SaveData::IsFirstLaunch());
    // Routing to the tutorial stores level 0, although a fresh install reads 1. Without a tutorial
    // scene the level stays at 1.
    EXPECT_EQ(SaveData::CurrentLevel(), 0);
}

TEST(ScenarioBoot, AFinishedTutorialRoutesToTheCurrentLevel) {
    TestWorld tw(GameContent(0.0F));
    SaveData::SetIsTutorialFinished(true);
    SaveData::SetCurrentLevel(1);
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    tw.Step(3);
    EXPECT_EQ(ActiveScene(tw), "Level1");
    EXPECT_EQ(tw->scenes().activeScene().buildIndex(), 3);
}

TEST(ScenarioBoot, WithoutATutorialSceneTheFirstRunOpensTheFirstLevel) {
    TestWorld tw(GameContent(0.0F));
    WithoutTutorial(tw);
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    tw.Step(3);
    EXPECT_EQ(ActiveScene(tw), "Level1");
    EXPECT_EQ(SaveData::CurrentLevel(), 1);
}

TEST(ScenarioBoot, TheSplashStaysWhenTheServiceNeverReportsReady) {
    TestWorld tw(GameContent(1e9F));
    ASSERT_TRUE(tw.LoadScene("SplashScreen"));
    tw.StepSeconds(5.0);
    EXPECT_EQ(ActiveScene(tw), "SplashScreen");
}

TEST(VersionDisplay, ShowsTheBuildInfo) {
    engine::LogCapture log;
    TestWorld tw;
    auto info = std::make_unique<BuildInfo>();
    info->version = "1.4";
    info->buildNumber = "37";
    tw->assets().Add(std::move(info), "build-info", "BuildInfo");
    engine::SceneObject& label = tw->CreateObject("Label");
    auto* text = label.AddComponent<engine::Text>();
    // The label is assigned, and the asset added, before the first step, because the text is
    // filled in during that frame.
    label.AddComponent<VersionDisplay>()->_versionText = text;
    tw.Step();
    EXPECT_EQ(text->text, "v1.4(37)");
    EXPECT_EQ(log.Count("Version: 1.4, Build: 37"), 1U);
}

TEST(VersionDisplay, WarnsWhenThereIsNoBuildInfo) {
    engine::LogCapture log;
    TestWorld tw;
    engine::SceneObject& label = tw->CreateObject("Label");
    auto* text = label.AddComponent<engine::Text>();
    text->text = "unchanged";
    label.AddComponent<VersionDisplay>()->_versionText = text;
    tw.Step();
    EXPECT_EQ(text->text, "unchanged");
    EXPECT_EQ(log.Count("BuildInfo not found."), 1U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
}

} // namespace
