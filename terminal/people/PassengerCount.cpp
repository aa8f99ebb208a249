#include "terminal/people/PassengerCount.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <string>

void PassengerCount::UpdatePassengerCount(int current, int max) {
    if (engine::Text* label = pendingPassengerCountText.Get()) {
        label->SetText(std::to_string(current) + "/" + std::to_string(max));
    }
}

void PassengerCount::Show() {
    ScaleTo(1.0F);
}

void PassengerCount::Hide() {
    ScaleTo(0.0F);
}

// A new show or hide takes over from the running one where it has got to.
void PassengerCount::ScaleTo(float scale) {
    showTween.Kill();
    showTween = engine::Tween::Scale(transform(), scale, kShowSeconds).SetLink(*this);
}
