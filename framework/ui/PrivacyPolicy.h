#pragma once

#include "engine/core/Component.h"

#include <string>

// Opens the privacy policy page; the address comes with the button's binding.
class PrivacyPolicy : public engine::Component {
public:
    void OpenUrl(std::string url);
};
