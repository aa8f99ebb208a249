/*
 * Starts the game through the shell, waits for it, and returns its exit code with the output it
 * wrote to a temporary file.
 */
#include "tests/app/AirportProcess.h"

#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace airporttest {

RunResult RunAirport(const std::string& arguments, bool offscreen) {
    testsupport::TempDir scratch;
    const std::filesystem::path outputFile = scratch.path() / "output.txt";
    const std::string drivers = offscreen ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "";
    // The arguments reach the shell unquoted, so it splits them at spaces; 2>&1 must follow the
    // file redirect to catch errors too.
    const std::string command = drivers + std::string(VELMORA_AIRPORT_BINARY) + " " + arguments + " > " +
                                outputFile.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream stream(outputFile);
    std::ostringstream text;
    text << stream.rdbuf();
    return {WEXITSTATUS(status), text.str()};
}

} // namespace airporttest
