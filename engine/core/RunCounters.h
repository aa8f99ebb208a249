#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named tallies of what happened during a run (people spawned, served, ...), kept by the world for its
// whole life and read by the run's report. A name is stored on its first count, later counts allocate
// nothing.
class RunCounters {
public:
    void Add(std::string_view name, int amount = 1);
    // Zero for a name never counted.
    int Get(std::string_view name) const;
    const std::map<std::string, int, std::less<>>& entries() const { return counts_; }

private:
    std::map<std::string, int, std::less<>> counts_;
};

} // namespace engine
