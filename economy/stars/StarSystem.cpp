/*
 * Keeps a running star total and turns each change into object switches and a broadcast. The four
 * mutators funnel through Changed, which first applies newly crossed thresholds and then triggers
 * OnStarChanged, so listeners find the objects already switched. Progress inside a level is worked
 * out on demand from the ascending thresholds and is not stored.
 */
#include "economy/stars/StarSystem.h"

#include "framework/events/EventManager.h"

#include <cstddef>

using VelmoraGame::EventSystem::EventManager;

void StarSystem::AddStar(int value) {
    currentStar += value;
    Changed();
}

void StarSystem::RemoveStar(int value) {
    currentStar -= value;
    Changed();
}

void StarSystem::SetStar(int value) {
    currentStar = value;
    Changed();
}

void StarSystem::ResetStar() {
    currentStar = 0;
    Changed();
}

void StarSystem::Changed() {
    CheckLevelUp();
    EventManager::TriggerEvent("OnStarChanged", static_cast<float>(currentStar));
}

void StarSystem::CheckLevelUp() {
    for (std::size_t i = 0; i < levelStarCounts.size(); ++i) {
        const int threshold = levelStarCounts[i];
        // Strict on the old total, inclusive on the new: with thresholds 0, 10 and 25, going from
        // 8 to 26 applies levels 2 and 3, while threshold 0 does not fire from a zero start.
        if (previousStar < threshold && threshold <= currentStar) {
            ApplyLevel(static_cast<int>(i) + 1);
        }
    }
    // Falling totals are stored too, so climbing back over a threshold applies its entries again.
    previousStar = currentStar;
}

void StarSystem::ApplyLevel(int level) {
    for (StarLevelUpObjects& entry : starLevelUpObjects) {
        if (entry.level != level) {
            continue;
        }
        for (const auto& object : entry.objectsToActivate) {
            if (object) {
                object->SetActive(true);
            }
        }
        for (const auto& object : entry.objectsToDeactivate) {
            if (object) {
                object->SetActive(false);
            }
        }
        entry.OnActivate.Invoke();
    }
}

int StarSystem::GetLevelCount() const {
    for (std::size_t i = 0; i < levelStarCounts.size(); ++i) {
        if (currentStar < levelStarCounts[i]) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int StarSystem::CurrentLevelIndex() const {
    // Starts at 1 so that callers can subtract the threshold below: 14 stars on 0, 10, 25 give
    // index 2, a width of 15 and 4 stars inside.
    for (std::size_t i = 1; i < levelStarCounts.size(); ++i) {
        if (currentStar < levelStarCounts[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int StarSystem::GetNeededStarCount() const {
    const int i = CurrentLevelIndex();
    if (i < 0) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(i);
    return levelStarCounts[index] - levelStarCounts[index - 1];
}

int StarSystem::GetCurrentStarCount() const {
    const int i = CurrentLevelIndex();
    if (i < 0) {
        return 0;
    }
    return currentStar - levelStarCounts[static_cast<std::size_t>(i) - 1];
}
