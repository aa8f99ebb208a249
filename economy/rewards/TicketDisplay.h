#pragma once

#include "economy/rewards/ValueDisplay.h"

#include <string_view>

namespace engine {
class SceneObject;
}

// Tickets are set, not added: a pop of value 3 leaves three tickets whatever there were.
class TicketDisplay : public ValueDisplay {
public:
    static constexpr std::string_view kTicketKey = "Ticket";

    engine::Ref<engine::SceneObject> graphics;

    float GetValue() override;
    void IncreaseValue(float value) override;
    std::string Format(float number) override;
    void OnValueChanged(float value) override;

protected:
    void Start() override;

private:
    void ShowGraphics();
};
