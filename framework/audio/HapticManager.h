#pragma once

#include "framework/events/SingletonComponent.h"

// A thin shell over the haptics library's global switch.
class HapticManager : public VelmoraGame::Singleton::SingletonComponent<HapticManager> {
public:
    void SetHaptic(bool state);
};
