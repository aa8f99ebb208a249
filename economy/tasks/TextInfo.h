#pragma once

#include <string>
#include <string_view>

// Casing rules of one culture for row texts. Only "en-US" is known; other names fall back to it.
class TextInfo {
public:
    explicit TextInfo(std::string cultureName = "en-US") : cultureName_(std::move(cultureName)) {}

    const std::string& CultureName() const { return cultureName_; }
    std::string ToLower(std::string_view text) const;
    // Upper-cases the first letter of every word and lower-cases the rest; an apostrophe inside a word
    // does not start a new one ("it's" becomes "It's").
    std::string ToTitleCase(std::string_view text) const;

private:
    std::string cultureName_;
};
