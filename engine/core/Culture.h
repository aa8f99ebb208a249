#pragma once

namespace engine {

// How the device writes numbers. Only what the game's number texts need.
struct Culture {
    char decimalSeparator = '.';

    // The culture of the process environment (LC_ALL / LC_NUMERIC / LANG).
    static Culture FromEnvironment();
    static Culture Invariant() { return {}; }
};

} // namespace engine
