#pragma once

#include "airside/spots/ReservationSpot.h"
#include "engine/core/Ref.h"

class ProgressBarToilet;
class ToiletController;

// One cabin of the toilet block. A customer reserves it (paying the station), uses it and leaves it
// dirty; the player's tap orders cleaning while the station's vault has room, and a cleaner makes it
// free again. Only a free cabin is an available spot, so customers never get a dirty one.
class Toilet : public ReservationSpot {
public:
    static constexpr float kDoorSeconds = 0.1F;
    static constexpr float kDoorOpenDegrees = 90.0F;

    engine::Ref<ToiletController> toiletController;
    engine::Ref<ProgressBarToilet> progressBarToilet;
    // Swung about its local y axis.
    engine::Ref<engine::SceneObject> door;
    bool isNeedToClean = false;
    bool isClean = true;
    bool isEmpty = true;

    bool IsAvailable() const { return isEmpty && isClean; }
    // Reserving pays the station's current profit; releasing leaves the cabin busy.
    void ReserveToilet(bool isReserved);
    void SetClean(bool value);
    // The player's tap: orders cleaning of a dirty cabin while the vault has room.
    void Clicked();
    void StartToClean();
    bool IsClean() const { return isClean; }
    void OpenDoor(bool open);
    // A cleaner has been given this cabin's job; no other cleaner takes it until it is clean.
    bool HasCleaner() const { return hasCleaner_; }
    void AssignCleaner() { hasCleaner_ = true; }

protected:
    void Start() override;

private:
    bool IsVaultMaxed() const;

    bool hasCleaner_ = false;
};
