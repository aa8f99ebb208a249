/*
 * Feeds the star counter from the star system: pops add whole stars, and a redraw also refreshes
 * the separate level label.
 */
#include "economy/rewards/StarDisplay.h"

#include "economy/stars/StarSystem.h"
#include "engine/ui/Text.h"

#include <string>

float StarDisplay::GetValue() {
    return static_cast<float>(StarSystem::Instance()->GetStar());
}

void StarDisplay::IncreaseValue(float value) {
    StarSystem::Instance()->AddStar(static_cast<int>(value));
}

// Ignores its argument; both counts come from the star system, so 3 of 10 stars reads "3 / 10".
std::string StarDisplay::Format(float) {
    const StarSystem* stars = StarSystem::Instance();
    return std::to_string(stars->GetCurrentStarCount()) + " / " + std::to_string(stars->GetNeededStarCount());
}

void StarDisplay::Render() {
    ValueDisplay::Render();
    if (engine::Text* field = levelField.Get()) {
        field->SetText(std::to_string(StarSystem::Instance()->GetLevelCount()) + "\n<size=25>lvl</size>");
    }
}
