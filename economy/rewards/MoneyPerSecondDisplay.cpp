/*
 * Shows the income rate as text, driven by a named event instead of polling. The handler is
 * registered while the component is enabled, and each event's value is formatted by Evaluate and
 * framed with "$" and "/s".
 */
#include "economy/rewards/MoneyPerSecondDisplay.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManager.h"
#include "framework/util/DecimalText.h"

using VelmoraGame::EventSystem::EventManager;

namespace {

constexpr const char* kEventName = "OnMoneyPerSecondChanged";

} // namespace

void MoneyPerSecondDisplay::OnEnable() {
    EventManager::StartListening(kEventName,
                                 engine::Bind<&MoneyPerSecondDisplay::OnMoneyPerSecondChanged>(*this));
}

void MoneyPerSecondDisplay::OnDisable() {
    EventManager::StopListening(kEventName,
                                engine::Bind<&MoneyPerSecondDisplay::OnMoneyPerSecondChanged>(*this));
}

void MoneyPerSecondDisplay::OnMoneyPerSecondChanged(float value) {
    if (engine::Text* field = textField.Get()) {
        field->SetText("$" + Evaluate(value, false) + "/s");
    }
}

std::string MoneyPerSecondDisplay::Evaluate(float number, bool) {
    const engine::World* world = engine::World::TryCurrent();
    const DecimalText oneDecimal{1, false, world ? world->culture().decimalSeparator : '.'};
    // The larger limit is tested first, since millions also pass the second test. 2500000 prints
    // 2.5M and 15400 prints 15.4K, while 9999 stays below both limits and gets no suffix.
    if (number >= 1'000'000.0F) {
        return oneDecimal.Print(number / 1'000'000.0F) + "M";
    }
    if (number >= 10'000.0F) {
        return oneDecimal.Print(number / 1'000.0F) + "K";
    }
    return oneDecimal.Print(number);
}
