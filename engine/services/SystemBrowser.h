#pragma once

#include "engine/core/FrameSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BrowserOutput { Recording, Device };

// Opens web addresses in the system browser. Only http and https addresses are handed on, and they go
// to the platform's own opener as one argument, never through a shell. The recording output (headless
// runs, tests) opens nothing and remembers what it was asked.
class SystemBrowser final : public FrameSystem {
public:
    explicit SystemBrowser(BrowserOutput output) : output_(output) {}

    const char* Name() const override { return "browser"; }

    // False (logged) when the address is refused or could not be opened.
    bool Open(std::string_view url);
    const std::vector<std::string>& opened() const { return opened_; }

    static bool IsWebAddress(std::string_view url);

private:
    BrowserOutput output_;
    std::vector<std::string> opened_;
};

} // namespace engine
