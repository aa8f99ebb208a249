/*
 * Checks how a star total becomes a level with progress towards the next, and what a change of the
 * total sets off. Level n starts at the threshold with index n - 1. A rising total switches the
 * objects and raises the event of each level it crosses, and every change also goes out as a
 * global event. All of it happens inside the call that changes the total, so the tests never step
 * the world.
 */
#include "economy/stars/StarSystem.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Thresholds are assigned after the component exists and before the first star is added, so that
// no change is judged against an empty list.
StarSystem& Stars(TestWorld& tw, std::vector<int> thresholds) {
    StarSystem* stars = tw->CreateObject("Stars").AddComponent<StarSystem>();
    stars->levelStarCounts = std::move(thresholds);
    return *stars;
}

// One entry per level with a switched object of its own and a journal of its event.
struct LevelProbe {
    // The listeners write here through this, so tests declare the probe before the world and it
    // outlives them.
    std::vector<std::string> raised;
    std::vector<engine::SceneObject*> shown;
    std::vector<engine::SceneObject*> hidden;

    void AddEntries(TestWorld& tw, StarSystem& stars, int levels) {
        // Levels count from 1 but the vectors from 0: shown[1] belongs to level 2.
        for (int level = 1; level <= levels; ++level) {
            engine::SceneObject& show = tw->CreateObject("Show" + std::to_string(level));
            // Starts inactive so that activation by the level can be seen; its counterpart is left
            // active for the opposite reason.
            show.SetActive(false);
            engine::SceneObject& hide = tw->CreateObject("Hide" + std::to_string(level));
            StarLevelUpObjects& entry = stars.starLevelUpObjects.emplace_back();
            entry.level = level;
            entry.objectsToActivate.emplace_back(&show);
            entry.objectsToDeactivate.emplace_back(&hide);
            entry.OnActivate.AddListener(engine::Listener<>::Function(
                [this, level] { raised.push_back("level " + std::to_string(level)); }));
            shown.push_back(&show);
            hidden.push_back(&hide);
        }
    }
};

TEST(StarSystem, LevelNeededAndCurrentCountsFollowTheThresholds) {
    struct Case {
        int total;
        int level;
        int needed;
        int current;
    };
    // With 11 stars, 5 is reached and 12 is not, so the level is 2, the span is 12 - 5 = 7 and the
    // progress 11 - 5 = 6. From 20 on there is no next threshold, and all three values are 0.
    const Case cases[] = {
        {0, 1, 5, 0},  {3, 1, 5, 3},  {5, 2, 7, 0},  {11, 2, 7, 6},
        {12, 3, 8, 0}, {19, 3, 8, 7}, {20, 0, 0, 0}, {25, 0, 0, 0},
    };
    TestWorld tw;
    StarSystem& stars = Stars(tw, {0, 5, 12, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        stars.SetStar(c.total);
        EXPECT_EQ(stars.GetLevelCount(), c.level);
        EXPECT_EQ(stars.GetNeededStarCount(), c.needed);
        EXPECT_EQ(stars.GetCurrentStarCount(), c.current);
    }
}

TEST(StarSystem, WithoutThresholdsEveryCountIsZero) {
    TestWorld tw;
    StarSystem& stars = Stars(tw, {});
    stars.AddStar(4);
    EXPECT_EQ(stars.GetLevelCount(), 0);
    EXPECT_EQ(stars.GetNeededStarCount(), 0);
    EXPECT_EQ(stars.GetCurrentStarCount(), 0);
}

TEST(StarSystem, AddingManyStarsAtOnceAppliesEveryCrossedLevelInOrder) {
    LevelProbe probe;
    TestWorld tw;
    StarSystem& stars = Stars(tw, {0, 5, 12});
    probe.AddEntries(tw, stars, 3);
    stars.AddStar(4);
    EXPECT_TRUE(probe.raised.empty());
    // Goes from 4 to 13 and so passes both 5 and 12 in one call. Each level must be applied, the
    // lower one first.
    stars.AddStar(9);
    EXPECT_EQ(probe.raised, (std::vector<std::string>{"level 2", "level 3"}));
    EXPECT_TRUE(probe.shown[1]->activeSelf());
    EXPECT_TRUE(probe.shown[2]->activeSelf());
    EXPECT_FALSE(probe.hidden[1]->activeSelf());
    EXPECT_FALSE(probe.hidden[2]->activeSelf());
    EXPECT_EQ(stars.previousStar, 13);
}

TEST(StarSystem, AThresholdOfZeroIsNeverCrossed) {
    LevelProbe probe;
    TestWorld tw;
    StarSystem& stars = Stars(tw, {0, 5});
    probe.AddEntries(tw, stars, 1);
    stars.AddStar(1);
    // Falls back to exactly 0, which is not a crossing from below. The rise to 6 then starts at
    // the threshold of level 1, so its entry stays untouched.
    stars.SetStar(0);
    stars.AddStar(6);
    EXPECT_TRUE(probe.raised.empty());
    EXPECT_FALSE(probe.shown[0]->activeSelf());
}

TEST(StarSystem, AFallingTotalAppliesNothingAndRisingAgainAppliesTheLevelAgain) {
    LevelProbe probe;
    TestWorld tw;
    StarSystem& stars = Stars(tw, {0, 5});
    probe.AddEntries(tw, stars, 2);
    stars.AddStar(5);
    stars.RemoveStar(3);
    EXPECT_EQ(probe.raised, (std::vector<std::string>{"level 2"}));
    // The remembered total follows the fall to 2. That is why the rise back to 5 crosses the
    // threshold again: no record of levels already reached holds it back.
    EXPECT_EQ(stars.previousStar, 2);
    stars.AddStar(3);
    EXPECT_EQ(probe.raised, (std::vector<std::string>{"level 2", "level 2"}));
}

TEST(StarSystem, EveryChangeRaisesOnStarChangedWithTheNewTotal) {
    std::vector<float> totals;
    TestWorld tw;
    engine::SceneObject& listener = tw->CreateObject("Listener");
    // The event carries the total as a float, although stars are counted as integers.
    EventManager::StartListening(
        "OnStarChanged",
        engine::Listener<float>::Function([&totals](float total) { totals.push_back(total); }, &listener));
    StarSystem& stars = Stars(tw, {0, 5});
    stars.AddStar(3);
    stars.RemoveStar(1);
    stars.SetStar(7);
    stars.ResetStar();
    // Each value is the total after the change, not the difference: removing 1 from 3 reports 2.
    EXPECT_EQ(totals, (std::vector<float>{3.0F, 2.0F, 7.0F, 0.0F}));
    EXPECT_EQ(stars.GetStar(), 0);
}

} // namespace
