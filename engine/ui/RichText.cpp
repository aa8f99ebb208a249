/*
 * Splits marked-up text into runs of one style each. RichTextParser scans from left to right:
 * stretches without tags go to AppendText, and a '<' with a later '>' is offered to TryTag, which
 * changes the current style or adds a sprite. A tag that is unknown or has a bad value stays in
 * the text as written. Colours and sizes nest on stacks above the base style, while margins are
 * two plain values. The runs, the plain text and the character count grow together in out_, so
 * each run knows where it starts. LiteralText builds the same result without reading tags.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 8> kNamedColors{{
    {"black", {0.0F, 0.0F, 0.0F, 1.0F}},
    {"blue", {0.0F, 0.0F, 1.0F, 1.0F}},
    {"green", {0.0F, 1.0F, 0.0F, 1.0F}},
    {"orange", {1.0F, 128.0F / 255.0F, 0.0F, 1.0F}},
    {"purple", {160.0F / 255.0F, 32.0F / 255.0F, 240.0F / 255.0F, 1.0F}},
    {"red", {1.0F, 0.0F, 0.0F, 1.0F}},
    {"white", {1.0F, 1.0F, 1.0F, 1.0F}},
    {"yellow", {1.0F, 1.0F, 0.0F, 1.0F}},
}};

// Changes ASCII letters alone, so it does not depend on the locale and leaves the bytes of
// multibyte UTF-8 characters as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Removes quotes as a pair only. A single quote mark stays in the value and makes the later
// parsing fail, so the tag is shown as text.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseNumber(std::string_view text) {
    float number = 0.0F;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    // The whole text has to be the number: from_chars stops after 12 in "12abc", and last != end
    // then rejects it. It takes no leading plus sign either.
    if (text.empty() || error != std::errc{} || last != end) {
        return std::nullopt;
    }
    return number;
}

// A length in pixels: "N" or "Npx".
std::optional<float> ParseLength(std::string_view text) {
    text = Unquoted(text);
    if (text.ends_with("px")) {
        text.remove_suffix(2);
    }
    const auto number = ParseNumber(text);
    return (number && *number >= 0.0F) ? number : std::nullopt;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = Lower(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Three or four digits give one digit per channel, six or eight give two. Without alpha digits the
// alpha stays at 1.
std::optional<Color> ParseHexColor(std::string_view hex) {
    const std::size_t length = hex.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) {
        return std::nullopt;
    }
    const bool shortForm = length <= 4;
    const std::size_t channels = shortForm ? length : length / 2;
    std::array<float, 4> rgba{0.0F, 0.0F, 0.0F, 1.0F};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        int value = 0;
        if (shortForm) {
            const auto digit = HexDigit(hex[channel]);
            if (!digit) {
                return std::nullopt;
            }
            // Same as writing the digit twice: f gives 15 * 17 = 255, and 8 gives 136, which is
            // hex 88.
            value = *digit * 17;
        } else {
            const auto high = HexDigit(hex[channel * 2]);
            const auto low = HexDigit(hex[channel * 2 + 1]);
            if (!high || !low) {
                return std::nullopt;
            }
            value = *high * 16 + *low;
        }
        rgba[channel] = static_cast<float>(value) / 255.0F;
    }
    return Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Unquoted(value);
    if (value.starts_with('#')) {
        return ParseHexColor(value.substr(1));
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoringCase(value, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "<sprite=N>" or "<sprite index=N>": the part after the tag name.
std::optional<int> ParseSpriteIndex(std::string_view rest) {
    std::string_view value;
    if (rest.starts_with('=')) {
        value = rest.substr(1);
    } else if (!rest.empty() && IsSpace(rest.front())) {
        rest = Trimmed(rest);
        constexpr std::string_view kIndex = "index=";
        // The <= also turns away "index=" with nothing after it.
        if (rest.size() <= kIndex.size() || !EqualsIgnoringCase(rest.substr(0, kIndex.size()), kIndex)) {
            return std::nullopt;
        }
        value = rest.substr(kIndex.size());
    } else {
        return std::nullopt;
    }
    value = Unquoted(value);
    int index = 0;
    const char* end = value.data() + value.size();
    const auto [last, error] = std::from_chars(value.data(), end, index);
    // Negative numbers are refused because a negative spriteIndex marks a run as text.
    if (value.empty() || error != std::errc{} || last != end || index < 0) {
        return std::nullopt;
    }
    return index;
}

// Good for one Parse: the result is moved out at the end, and open styles are not reset.
class RichTextParser {
public:
    explicit RichTextParser(const TextStyle& base) : base_(base) {}

    RichText Parse(std::string_view source) {
        std::size_t i = 0;
        while (i < source.size()) {
            if (source[i] == '<') {
                const std::size_t close = source.find('>', i + 1);
                if (close != std::string_view::npos && TryTag(source.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
                // Takes just the '<' as text and scans on right behind it, so a valid tag that
                // starts before the same '>' is still found. In "1<2<size=20>" the first attempt
                // fails and the second sets the size.
                AppendText(source.substr(i, 1));
                ++i;
                continue;
            }
            // When no '<' follows, find returns npos, the largest value, and min turns it into the
            // end of the source.
            const std::size_t next = std::min(source.find('<', i), source.size());
            AppendText(source.substr(i, next - i));
            i = next;
        }
        return std::move(out_);
    }

private:
    // The innermost open tag wins, and the label's own style applies when none is open.
    Color color() const { return colors_.empty() ? base_.color : colors_.back(); }
    float fontSize() const { return sizes_.empty() ? base_.fontSize : sizes_.back(); }

    TextRun StyledRun() const {
        TextRun run;
        run.color = color();
        run.fontSize = fontSize();
        run.marginLeft = marginLeft_;
        run.marginRight = marginRight_;
        // The count before the new characters are added, so a StyledRun has to be made before
        // characterCount is raised.
        run.firstCharacter = out_.characterCount;
        return run;
    }

    bool ContinuesLastRun(const TextRun& styled) const {
        if (out_.runs.empty()) {
            return false;
        }
        const TextRun& last = out_.runs.back();
        // Compares the resulting style, not the tags passed on the way: a colour opened and closed
        // with nothing inside does not split the text. A sprite run is never extended, so text
        // behind it starts a new run.
        return last.spriteIndex < 0 && last.color == styled.color && last.fontSize == styled.fontSize &&
               last.marginLeft == styled.marginLeft && last.marginRight == styled.marginRight;
    }

    void AppendText(std::string_view characters) {
        if (characters.empty()) {
            return;
        }
        const int count = CountCharacters(characters);
        TextRun styled = StyledRun();
        if (!ContinuesLastRun(styled)) {
            out_.runs.push_back(std::move(styled));
        }
        TextRun& run = out_.runs.back();
        run.text.append(characters);
        run.characterCount += count;
        // The text and count of the run and of the whole result have to grow by the same amount,
        // or firstCharacter of later runs would be off.
        out_.plainText.append(characters);
        out_.characterCount += count;
    }

    // A sprite counts as one character but adds nothing to plainText, so positions in runs and in
    // plainText differ after it.
    void AppendSprite(int index) {
        TextRun run = StyledRun();
        run.spriteIndex = index;
        run.characterCount = 1;
        out_.runs.push_back(std::move(run));
        ++out_.characterCount;
    }

    // True means the tag was used up and disappears from the text; false leaves it there. The name
    // ends at the first '=', space or tab, so "color=red" splits into "color" and "=red".
    bool TryTag(std::string_view tag) {
        const std::size_t nameEnd = tag.find_first_of("= \t");
        const std::string_view name = tag.substr(0, nameEnd);
        const std::string_view rest =
            nameEnd == std::string_view::npos ? std::string_view{} : tag.substr(nameEnd);
        const bool hasValue = rest.starts_with('=');
        const std::string_view value = hasValue ? rest.substr(1) : std::string_view{};
        // Handled before the others because it alone may have a space between the name and its
        // value.
        if (EqualsIgnoringCase(name, "sprite")) {
            const auto index = ParseSpriteIndex(rest);
            if (index) {
                AppendSprite(*index);
            }
            return index.has_value();
        }
        if (hasValue) {
            return TryOpeningTag(name, value);
        }
        // Without a value only a bare closing tag is accepted: "/color" works, while "/color "
        // with a trailing space stays text.
        return rest.empty() && TryClosingTag(name);
    }

    bool TryOpeningTag(std::string_view name, std::string_view value) {
        if (EqualsIgnoringCase(name, "color")) {
            const auto parsed = ParseColorValue(value);
            if (parsed) {
                colors_.push_back(*parsed);
            }
            return parsed.has_value();
        }
        if (EqualsIgnoringCase(name, "size")) {
            // Quotes go first, so that ParseSize sees a sign or percent mark at the edge of the
            // value.
            const auto parsed = ParseSize(Unquoted(value));
            if (parsed) {
                sizes_.push_back(*parsed);
            }
            return parsed.has_value();
        }
        const bool left = EqualsIgnoringCase(name, "margin-left");
        const bool right = EqualsIgnoringCase(name, "margin-right");
        if (left || right || EqualsIgnoringCase(name, "margin")) {
            const auto length = ParseLength(value);
            if (length) {
                // A one-sided tag leaves the other margin as it was, while "margin" sets both.
                marginLeft_ = right ? marginLeft_ : *length;
                marginRight_ = left ? marginRight_ : *length;
            }
            return length.has_value();
        }
        return false;
    }

    bool TryClosingTag(std::string_view name) {
        if (EqualsIgnoringCase(name, "/color")) {
            // A closing tag with nothing open changes no style, but it is still removed from the
            // text.
            if (!colors_.empty()) {
                colors_.pop_back();
            }
            return true;
        }
        if (EqualsIgnoringCase(name, "/size")) {
            if (!sizes_.empty()) {
                sizes_.pop_back();
            }
            return true;
        }
        if (EqualsIgnoringCase(name, "/margin")) {
            // Margins do not nest: one closing tag clears both sides, however many margin tags
            // came before.
            marginLeft_ = 0.0F;
            marginRight_ = 0.0F;
            return true;
        }
        return false;
    }

    // Absolute pixels, a percentage of the label's size, or pixels more or less than the label's size.
    std::optional<float> ParseSize(std::string_view value) const {
        if (value.ends_with('%')) {
            const auto percent = ParseNumber(value.substr(0, value.size() - 1));
            // Relative to the label's size, not to an enclosing size tag: 150% of 20 is 30, also
            // inside a size of 40.
            return (percent && *percent >= 0.0F) ? std::optional<float>(base_.fontSize * *percent / 100.0F)
                                                 : std::nullopt;
        }
        if (value.starts_with('+') || value.starts_with('-')) {
            // The sign is cut off first, and ParseLength refuses negative lengths, so "+-5" is no
            // size.
            const auto delta = ParseLength(value.substr(1));
            if (!delta) {
                return std::nullopt;
            }
            const float sized = base_.fontSize + (value.front() == '+' ? *delta : -*delta);
            // With a label size of 20, "+4" gives 24, while "-20" would leave 0 and is refused.
            return sized > 0.0F ? std::optional<float>(sized) : std::nullopt;
        }
        return ParseLength(value);
    }

    TextStyle base_;
    // Separate stacks let colour and size tags close in any order relative to each other.
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    float marginLeft_ = 0.0F;
    float marginRight_ = 0.0F;
    RichText out_;
};

} // namespace

// Counts code points: a two-byte letter is 1, and a combining accent counts apart from its letter.
int CountCharacters(std::string_view utf8) {
    int count = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

RichText ParseRichText(std::string_view source, const TextStyle& base) {
    return RichTextParser(base).Parse(source);
}

RichText LiteralText(std::string_view source, const TextStyle& base) {
    RichText result;
    // Empty text gives no runs at all, the same as ParseRichText does.
    if (source.empty()) {
        return result;
    }
    TextRun run;
    run.text = std::string(source);
    run.color = base.color;
    run.fontSize = base.fontSize;
    run.characterCount = CountCharacters(source);
    result.characterCount = run.characterCount;
    // Copied before the next line moves run away.
    result.plainText = run.text;
    result.runs.push_back(std::move(run));
    return result;
}

// Accepted tags and sprites leave nothing behind, while rejected tags stay as written.
std::string PlainText(std::string_view source) {
    return ParseRichText(source, TextStyle{}).plainText;
}

} // namespace engine
