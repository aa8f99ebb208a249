#pragma once

#include "economy/stars/StarLevelUpObjects.h"
#include "framework/events/SingletonComponent.h"

#include <vector>

// The airport's star total. It is not saved: every station adds its saved stars on its first frame,
// which also replays the threshold switches from zero upwards.
class StarSystem : public VelmoraGame::Singleton::SingletonComponent<StarSystem> {
public:
    int currentStar = 0;
    // Ascending; threshold i is where star level i starts.
    std::vector<int> levelStarCounts;
    std::vector<StarLevelUpObjects> starLevelUpObjects;
    // The total at the last threshold check.
    int previousStar = 0;

    void AddStar(int value);
    void RemoveStar(int value);
    void SetStar(int value);
    void ResetStar();
    int GetStar() const { return currentStar; }

    // Applies the entries of every threshold crossed upwards since the last check.
    void CheckLevelUp();
    // The first threshold index not reached yet; 0 when every one is reached (or there are none).
    int GetLevelCount() const;
    // The width of the current star level; 0 past the last threshold.
    int GetNeededStarCount() const;
    // The stars earned inside the current star level; 0 past the last threshold.
    int GetCurrentStarCount() const;

private:
    void Changed();
    void ApplyLevel(int level);
    // The first index i >= 1 whose threshold is above the total, or -1.
    int CurrentLevelIndex() const;
};
