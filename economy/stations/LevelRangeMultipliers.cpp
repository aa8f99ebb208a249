// The level-range lookups of ExtensionMethods live with the station economy they serve.
#include "economy/stations/LevelMultiplierConfig.h"
#include "framework/util/ExtensionMethods.h"

namespace {

// The first match wins, so in overlapping ranges a shared level takes the earlier range's factors.
// The result points into the vector and is valid only while that stays unchanged.
const LevelRange* RangeContaining(const std::vector<LevelRange>& ranges, int level) {
    for (const LevelRange& range : ranges) {
        if (range.MinLevel <= level && level <= range.MaxLevel) {
            return &range;
        }
    }
    return nullptr;
}

} // namespace

float ExtensionMethods::GetProfitMultiplier(const std::vector<LevelRange>& ranges, int level) {
    const LevelRange* range = RangeContaining(ranges, level);
    // A level outside the ranges yields 1, which leaves a product unchanged.
    return range ? range->IncomeMultiplier : 1.0F;
}

float ExtensionMethods::GetCostMultiplier(const std::vector<LevelRange>& ranges, int level) {
    const LevelRange* range = RangeContaining(ranges, level);
    return range ? range->ExpenseMultiplier : 1.0F;
}
