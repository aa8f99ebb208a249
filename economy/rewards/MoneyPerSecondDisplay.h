/*
 * Declares an event-driven text line for the income rate; its formatter is static, so it can be
 * used without an instance.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

class MoneyPerSecondDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> textField;

    void OnMoneyPerSecondChanged(float value);
    // The flag is not used.
    static std::string Evaluate(float number, bool money);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
