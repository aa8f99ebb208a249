/*
 * Fills one prize row from plain values, skipping any widget whose reference is not set, so a row
 * may leave out its text, count or picture.
 */
#include "economy/rewards/RewardUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/ExtensionMethods.h"

void RewardUI::UpdateVisuals(const std::string& iconSprite, const std::string& description, int count) {
    if (engine::Text* label = descriptionText.Get()) {
        label->SetText(description);
    }
    if (engine::Text* label = countText.Get()) {
        label->SetText(ExtensionMethods::Format(count));
    }
    if (engine::Image* image = icon.Get()) {
        image->sprite = iconSprite;
    }
}
