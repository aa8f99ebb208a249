/*
 * Reveals a label by raising its maxVisibleCharacters from 0 as time passes. StartShowingText
 * resets the clock, Update turns the elapsed time into a count, and Reveal applies that count and
 * calls Finish once it reaches the total. Skipping goes through Reveal as well, so both ways of
 * ending share one path.
 */
#include "engine/ui/Typewriter.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Frame times are sums of floats: a reveal due on a frame must not slip to the next by rounding.
constexpr double kRevealTolerance = 1e-4;

} // namespace

void Typewriter::Awake() {
    if (!text) {
        text = GetComponent<Text>();
    }
}

void Typewriter::OnEnable() {
    if (startOnEnable) {
        StartShowingText();
    }
}

Text* Typewriter::label() const {
    return text.Get();
}

void Typewriter::ShowText(std::string value) {
    if (Text* target = label()) {
        target->text = std::move(value);
    }
    StartShowingText();
}

void Typewriter::StartShowingText() {
    if (!label()) {
        return;
    }
    showing_ = true;
    elapsed_ = 0.0;
    // For an empty text 0 is already the total, so onTextShowed is raised within this call.
    Reveal(0);
}

void Typewriter::SkipTypewriter() {
    if (Text* target = label(); target && showing_) {
        Reveal(target->characterCount());
    }
}

void Typewriter::Update() {
    Text* target = label();
    if (!showing_ || !target) {
        return;
    }
    if (charactersPerSecond <= 0.0F) {
        Reveal(target->characterCount());
        return;
    }
    const Time& clock = world().time();
    elapsed_ += useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    // Derived from the whole elapsed time, so a long frame reveals several characters at once. At
    // 30 per second, a sum of 0.099999 s gives floor(2.99997 + 0.0001) = 3 instead of 2.
    const double due = std::floor(elapsed_ * static_cast<double>(charactersPerSecond) + kRevealTolerance);
    const int total = target->characterCount();
    // Compared as doubles first, since casting a value beyond the range of int is undefined.
    Reveal(due >= static_cast<double>(total) ? total : static_cast<int>(due));
}

void Typewriter::Reveal(int count) {
    Text* target = label();
    revealed_ = count;
    target->maxVisibleCharacters = count;
    if (count >= target->characterCount()) {
        Finish();
    }
}

void Typewriter::Finish() {
    // Cleared before the event, so a listener can start the next text without having its reveal
    // stopped here.
    showing_ = false;
    label()->maxVisibleCharacters = -1;
    onTextShowed.Invoke();
}

bool Typewriter::HasShownAllCharacters() const {
    const Text* target = label();
    return !showing_ && (!target || target->visibleCharacterCount() == target->characterCount());
}

int Typewriter::revealedCharacters() const {
    const Text* target = label();
    if (!target) {
        return 0;
    }
    return showing_ ? revealed_ : target->visibleCharacterCount();
}

} // namespace engine
