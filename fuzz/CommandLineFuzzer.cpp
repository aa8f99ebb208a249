// The command line: each input is a list of arguments separated by zero bytes.
#include "fuzz/FuzzSupport.h"

#include "engine/app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::AsText(data, size);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    const auto line = engine::CommandLine::Parse(arguments, error);
    // What the game loop relies on: a frame step it can advance time with.
    if (line && line->frameStep && !(std::isfinite(*line->frameStep) && *line->frameStep > 0.0F)) {
        std::abort();
    }
    if (!line && error.empty()) {
        std::abort();
    }
    return 0;
}
