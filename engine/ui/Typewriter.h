#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/BindableEvent.h"

#include <string>

namespace engine {

class Text;

// Reveals a text label's characters one after another at charactersPerSecond, in game time or in real
// time. Tags are not characters; an inline sprite is one. onTextShowed is raised once when every
// character of the text is visible, also when the reveal was skipped or the text is empty.
class Typewriter : public Component {
public:
    // The label it types into; the text label on the same object when not set.
    Ref<Text> text;
    float charactersPerSecond = 30.0F;
    bool useUnscaledTime = false;
    // Types the label's current text again whenever the component is enabled.
    bool startOnEnable = true;
    BindableEvent<> onTextShowed;

    // Replaces the label's text and reveals it from the first character.
    void ShowText(std::string value);
    // Reveals the label's current text from the first character.
    void StartShowingText();
    // Shows every character at once.
    void SkipTypewriter();

    bool isShowingText() const { return showing_; }
    // Whether every character of the current text is visible (also before any reveal was started).
    bool HasShownAllCharacters() const;
    int revealedCharacters() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Text* label() const;
    void Reveal(int count);
    void Finish();

    bool showing_ = false;
    double elapsed_ = 0.0;
    int revealed_ = 0;
};

} // namespace engine
