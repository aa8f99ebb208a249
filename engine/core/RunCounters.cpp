/*
 * Adds up amounts under names in an ordered map, whose transparent comparison lets lookups use the
 * string_view without building a string.
 */
#include "engine/core/RunCounters.h"

namespace engine {

void RunCounters::Add(std::string_view name, int amount) {
    const auto found = counts_.find(name);
    if (found != counts_.end()) {
        found->second += amount;
        return;
    }
    counts_.emplace(std::string(name), amount);
}

int RunCounters::Get(std::string_view name) const {
    const auto found = counts_.find(name);
    return found == counts_.end() ? 0 : found->second;
}

} // namespace engine
