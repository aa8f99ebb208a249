/*
 * Appends without a duplicate check and erases only the first match, so an aircraft listed twice
 * needs two removals; an unlisted one is ignored.
 */
#include "airside/aircraft/RunwayManager.h"

#include "airside/aircraft/Aircraft.h"

#include <algorithm>

void RunwayManager::AddAircraftToRunway(Aircraft& aircraft) {
    aircrafts.emplace_back(aircraft);
}

void RunwayManager::RemoveAircraftFromRunway(Aircraft& aircraft) {
    const auto found = std::find(aircrafts.begin(), aircrafts.end(), engine::Ref<Aircraft>(aircraft));
    if (found != aircrafts.end()) {
        aircrafts.erase(found);
    }
}
