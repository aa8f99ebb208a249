#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A leaderboard entry of the platform's social interface.
struct LeaderboardRecord {
    std::string leaderboardId;
    std::string playerName;
    std::int64_t score = 0;
    int rank = 0;
};

} // namespace engine
