/*
 * Shows the saved experience as a level and as progress inside that level, and announces level
 * changes. The level is worked out from the thresholds on each Render, and prevLevel holds the
 * last one known, so OnLevelChanged is triggered only when the two differ.
 */
#include "economy/rewards/ExperienceDisplay.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

#include <cstddef>
#include <string>

using VelmoraGame::EventSystem::EventManager;

int ExperienceDisplay::CalculateLevel(int exp) const {
    // Stops at the first threshold above the experience, so the list must be in ascending order.
    // With 0, 100 and 250, an experience of 99 gives level 1 and 100 gives level 2.
    for (std::size_t i = 0; i < levelExpList.size(); ++i) {
        if (exp < levelExpList[i]) {
            return static_cast<int>(i);
        }
    }
    // Reached past the last threshold, and also with an empty list, which gives level 0.
    return static_cast<int>(levelExpList.size());
}

float ExperienceDisplay::GetValue() {
    return static_cast<float>(SaveData::Experience());
}

void ExperienceDisplay::IncreaseValue(float value) {
    // The cast drops the fraction: adding 2.9 stores 2 more.
    SaveData::SetExperience(SaveData::Experience() + static_cast<int>(value));
}

void ExperienceDisplay::OnEnable() {
    // Set before the base class runs, so that a level reached earlier is not announced as new.
    prevLevel = CalculateLevel(SaveData::Experience());
    ValueDisplay::OnEnable();
}

void ExperienceDisplay::Start() {
    ValueDisplay::Start();
    Render();
}

void ExperienceDisplay::Render() {
    const int exp = SaveData::Experience();
    const int level = CalculateLevel(exp);
    if (engine::Text* label = levelText.Get()) {
        label->SetText(std::to_string(level));
    }
    ShowProgress(exp, level);
    if (level != prevLevel) {
        // Updated before the event, so a listener that leads to another Render does not trigger it
        // again.
        prevLevel = level;
        EventManager::TriggerEvent("OnLevelChanged", level);
    }
}

// Needs the thresholds on both sides of the level: below the first or past the last there is no bar.
void ExperienceDisplay::ShowProgress(int exp, int level) {
    if (level < 1 || static_cast<std::size_t>(level) >= levelExpList.size()) {
        return;
    }
    // With thresholds 0, 100 and 250, an experience of 130 is level 2: the floor is 100, the width
    // 150, and the text reads "30/150".
    const int floor = levelExpList[static_cast<std::size_t>(level) - 1];
    const int width = levelExpList[static_cast<std::size_t>(level)] - floor;
    const int progress = exp - floor;
    if (engine::Text* field = valueField.Get()) {
        field->SetText(std::to_string(progress) + "/" + std::to_string(width));
    }
    if (engine::Slider* bar = slider.Get()) {
        // The maximum goes first, so the new progress is not set against the previous level's
        // width.
        bar->SetMaxValue(static_cast<float>(width));
        bar->SetValue(static_cast<float>(progress));
    }
}
