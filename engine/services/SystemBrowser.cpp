/*
 * Checks an address, logs and records it, then hands it to SDL unless the output only records.
 */
#include "engine/services/SystemBrowser.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace engine {

bool SystemBrowser::IsWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    // Spaces, control characters and an embedded null fail here; the cast is needed because
    // isgraph must not be given a negative char.
    const bool printable = std::all_of(
        url.begin(), url.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; });
    return printable && (startsWith("https://") || startsWith("http://"));
}

bool SystemBrowser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: refused to open '" + std::string(url) + "': not a web address.");
        return false;
    }
    Log::Info("Browser: opening " + std::string(url));
    opened_.emplace_back(url);
    if (output_ == BrowserOutput::Recording) {
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("Browser: could not open " + std::string(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
