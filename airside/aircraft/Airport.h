/*
 * Gives access to three terminal areas through references; forward declarations are enough because
 * nothing here looks inside the areas.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/events/SingletonComponent.h"

class CheckinArea;
class SecurityArea;
class WaitingArea;

// The scene's way into the terminal areas.
class Airport : public VelmoraGame::Singleton::SingletonComponent<Airport> {
public:
    engine::Ref<SecurityArea> securityArea;
    engine::Ref<CheckinArea> checkinArea;
    engine::Ref<WaitingArea> waitingArea;
};
