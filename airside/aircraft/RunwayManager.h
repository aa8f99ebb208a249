#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

#include <vector>

class Aircraft;

// Keeps the aircraft that are on their way in to or out of their stands. An aircraft is listed once at
// spawn and once more as it leaves; each final approach takes one entry off.
class RunwayManager : public VelmoraGame::Singleton::SingletonComponent<RunwayManager> {
public:
    std::vector<engine::Ref<Aircraft>> aircrafts;

    void AddAircraftToRunway(Aircraft& aircraft);
    void RemoveAircraftFromRunway(Aircraft& aircraft);
    // The runway never holds a spawn back.
    bool IsRunwayBusy() const { return false; }
};
