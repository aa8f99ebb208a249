#include "app/airport/Autoplayer.h"
#include "engine/app/StateHash.h"
#include "tests/app/LevelTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kCheckpoints = 6;
constexpr double kCheckpointSeconds = 10.0;

// The state of an autoplayed first level after every ten seconds of game time.
std::vector<std::uint64_t> AutoplayHashes(std::uint64_t seed) {
    testsupport::TestWorld tw = leveltest::LevelWorld({}, seed);
    EXPECT_TRUE(tw.LoadScene("Level1"));
    Autoplayer::AddTo(tw.world());
    std::vector<std::uint64_t> hashes;
    for (int checkpoint = 0; checkpoint < kCheckpoints; ++checkpoint) {
        tw.StepSeconds(kCheckpointSeconds);
        hashes.push_back(engine::StateHash(tw.world()));
    }
    return hashes;
}

// A seed and the fixed frame step make a run reproducible, frame by frame; another seed plays
// another game.
TEST(ScenarioStateHash, AutoplayRepeatsWithItsSeedAndDiffersWithAnother) {
    const std::vector<std::uint64_t> first = AutoplayHashes(7);
    const std::vector<std::uint64_t> again = AutoplayHashes(7);
    const std::vector<std::uint64_t> other = AutoplayHashes(8);
    for (int checkpoint = 0; checkpoint < kCheckpoints; ++checkpoint) {
        EXPECT_EQ(first[checkpoint], again[checkpoint])
            << "at " << (checkpoint + 1) * kCheckpointSeconds << " s";
    }
    EXPECT_NE(first.back(), other.back());
}

} // namespace
