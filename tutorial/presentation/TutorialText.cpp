/*
 * Controls the speech bubble through tweens and hands its text to a typewriter effect. Both ways
 * of choosing a text end in Reveal, while opening and closing the bubble chain two scale tweens so
 * that its parts move one after the other. References are checked before use, and a missing one
 * turns the call into a no-op.
 */
#include "tutorial/presentation/TutorialText.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Typewriter.h"

#include <cmath>

namespace VelmoraGame::TutorialSystem {

void TutorialText::SetTextPositon(float value) {
    engine::SceneObject* parent = textParent.Get();
    const engine::RectTransform* top = topPositionReference.Get();
    const engine::RectTransform* bottom = bottomPositionReference.Get();
    if (!parent || !top || !bottom) {
        return;
    }
    // With markers at y 900 and 200 the distance is 700, so a value of 0.5 passes 350 to MoveY.
    // The absolute value makes the order of the markers irrelevant.
    const float travel = std::abs(top->transform().position().y - bottom->transform().position().y);
    engine::Tween::MoveY(parent->transform(), travel * value, kMoveSeconds).SetLink(*this);
}

// Walks the list once without wrapping: with three texts, a fourth call does nothing.
// ShowTextByIndex does not move this position.
void TutorialText::ShowNextText() {
    if (currentTextIndex < static_cast<int>(tutorialTexts.size())) {
        Reveal(tutorialTexts[static_cast<std::size_t>(currentTextIndex)]);
        ++currentTextIndex;
    }
}

void TutorialText::ShowTextByIndex(int index) {
    if (index >= 0 && index < static_cast<int>(tutorialTexts.size())) {
        Reveal(tutorialTexts[static_cast<std::size_t>(index)]);
    } else {
        // Any index outside the list, such as -1, hides this whole object instead of showing text.
        sceneObject().SetActive(false);
    }
}

void TutorialText::EnableBubble(bool on) {
    engine::SceneObject* circle = circleBubble.Get();
    engine::SceneObject* frame = chatFrameBubble.Get();
    if (!circle || !frame) {
        return;
    }
    // The completion callbacks run after the first tween, when the other part may be gone, so they
    // capture references and resolve them again rather than keeping raw pointers.
    engine::Ref<engine::SceneObject> frameRef = frame;
    engine::Ref<engine::SceneObject> circleRef = circle;
    if (on) {
        Reveal({});
        engine::Tween::Scale(circle->transform(), kCircleScale, kOpenSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([frameRef] {
                if (engine::SceneObject* target = frameRef.Get()) {
                    engine::Tween::Scale(target->transform(), 1.0F, kOpenSeconds)
                        .SetEase(engine::Ease::OutBack);
                }
            });
        return;
    }
    // Closing reverses the opening order: the frame shrinks first, then the circle, 0.35 seconds
    // each.
    engine::Tween::Scale(frame->transform(), 0.0F, kCloseSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([circleRef] {
            if (engine::SceneObject* target = circleRef.Get()) {
                engine::Tween::Scale(target->transform(), 0.0F, kCloseSeconds).SetEase(engine::Ease::InBack);
            }
        });
}

void TutorialText::Reveal(std::string text) {
    if (engine::Typewriter* effect = typewriter.Get()) {
        effect->ShowText(std::move(text));
    }
}

} // namespace VelmoraGame::TutorialSystem
