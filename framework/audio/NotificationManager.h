#pragma once

#include "framework/events/SingletonComponent.h"

// A thin shell: it reports whether the notification service started. The game schedules no notifications.
class NotificationManager : public VelmoraGame::Singleton::SingletonComponent<NotificationManager> {
public:
    void OnInitialized(bool success);
};
