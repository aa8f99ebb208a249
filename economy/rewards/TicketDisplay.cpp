/*
 * Keeps the ticket count as an integer preference and shows the ticket graphics only while it is
 * above zero.
 */
#include "economy/rewards/TicketDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "framework/util/DecimalText.h"

float TicketDisplay::GetValue() {
    return static_cast<float>(world().preferences().GetInt(kTicketKey, 0));
}

void TicketDisplay::IncreaseValue(float value) {
    world().preferences().SetInt(kTicketKey, static_cast<int>(value));
}

std::string TicketDisplay::Format(float number) {
    return DecimalText{0, true, world().culture().decimalSeparator}.Print(number);
}

void TicketDisplay::Start() {
    ValueDisplay::Start();
    ShowGraphics();
}

// The payload is ignored and the stored count read again, so the preference must be written before
// the event is sent.
void TicketDisplay::OnValueChanged(float) {
    Render();
    ShowGraphics();
}

void TicketDisplay::ShowGraphics() {
    if (engine::SceneObject* shown = graphics.Get()) {
        shown->SetActive(GetValue() > 0.0F);
    }
}
