#pragma once

#include <string>

namespace airporttest {

struct RunResult {
    int exitCode;
    // Standard output and error together.
    std::string output;
};

// Runs the game's executable with the arguments. Offscreen runs open their window on SDL's offscreen
// video driver with silent audio, so they need no display and no sound card.
RunResult RunAirport(const std::string& arguments, bool offscreen = false);

} // namespace airporttest
