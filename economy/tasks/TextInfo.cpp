/*
 * Changes the letter case of texts byte by byte, returning a new string and leaving the input
 * alone. The stored culture name plays no part in either conversion.
 */
#include "economy/tasks/TextInfo.h"

#include <cctype>

namespace {

bool IsWordCharacter(unsigned char c) {
    // Bytes of multi-byte UTF-8 characters belong to the word they are in.
    return std::isalnum(c) != 0 || c >= 0x80;
}

} // namespace

std::string TextInfo::ToLower(std::string_view text) const {
    std::string lowered(text);
    for (char& c : lowered) {
        // The inner cast matters: passing a negative char to tolower is undefined behaviour.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

std::string TextInfo::ToTitleCase(std::string_view text) const {
    std::string titled(text);
    bool inWord = false;
    for (std::size_t i = 0; i < titled.size(); ++i) {
        const auto c = static_cast<unsigned char>(titled[i]);
        // The apostrophe needs a word character on both sides, so "DON'T" gives "Don't", while the
        // one in "dogs' bed" ends the word.
        const bool apostropheInWord = c == '\'' && inWord && i + 1 < titled.size() &&
                                      IsWordCharacter(static_cast<unsigned char>(titled[i + 1]));
        if (apostropheInWord) {
            continue;
        }
        if (!IsWordCharacter(c)) {
            inWord = false;
            continue;
        }
        // Digits count as word characters, so "3RD" becomes "3rd".
        titled[i] = static_cast<char>(inWord ? std::tolower(c) : std::toupper(c));
        inWord = true;
    }
    return titled;
}
