/*
 * Drives a pointing hand by looping tween sequences that swap finger sprites and, for drags, move
 * the transform. The click variants differ only in how they place the hand before sharing
 * StartClickLoop. The seq handle holds the current loop, and each new animation kills it first, so
 * two loops never fight over the sprite or position.
 */
#include "tutorial/presentation/TutorialHand.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace VelmoraGame::TutorialSystem {

void TutorialHand::OnEnable() {
    handImage = GetComponent<engine::Image>();
}

void TutorialHand::OnDestroy() {
    engine::Tween::Kill(transform());
    seq.Kill();
}

void TutorialHand::SetSprite(const std::string& sprite) {
    if (engine::Image* image = handImage.Get()) {
        image->sprite = sprite;
    }
}

// An index beyond the list leaves the current sprite in place, so a short or empty fingerSprites
// is tolerated.
void TutorialHand::ShowFinger(std::size_t index) {
    if (index < fingerSprites.size()) {
        SetSprite(fingerSprites[index]);
    }
}

void TutorialHand::ClickAnimation(const glm::vec3& localPosition) {
    transform().SetLocalPosition(localPosition);
    StartClickLoop();
}

void TutorialHand::ClickAnimationPos(const glm::vec3& position) {
    transform().SetPosition(position);
    StartClickLoop();
}

// Without a main camera the hand stays where it was, but the click loop still starts.
void TutorialHand::ClickAnimation3D(const glm::vec3& worldPosition) {
    if (const engine::Camera* camera = engine::Camera::main(world())) {
        transform().SetPosition(camera->WorldToScreenPoint(worldPosition));
    }
    StartClickLoop();
}

// One cycle lasts 0.4 seconds: 0.2 waiting, pressed sprite, 0.2 holding, raised sprite.
void TutorialHand::StartClickLoop() {
    seq.Kill();
    seq = engine::Tween::Sequence()
              .AppendInterval(kPressSeconds)
              .AppendCallback([this] { ShowFinger(1); })
              .AppendInterval(kPressSeconds)
              .AppendCallback([this] { ShowFinger(0); })
              .SetLoops(-1, engine::LoopType::Restart)
              .SetLink(*this);
}

void TutorialHand::DragAnimation(const glm::vec3& from, const glm::vec3& to) {
    seq.Kill();
    transform().SetPosition(from);
    // The first callback puts the hand back at the start on every repeat. The final Move goes to
    // the point already reached, so it acts as a pause. A cycle takes 0.2 + 0.5 + 0.2 + 0.25 =
    // 1.15 seconds.
    seq = engine::Tween::Sequence()
              .AppendCallback([this, from] { transform().SetPosition(from); })
              .AppendInterval(kPressSeconds)
              .AppendCallback([this] { ShowFinger(1); })
              .Append(engine::Tween::Move(transform(), to, kDragSeconds))
              .AppendInterval(kPressSeconds)
              .AppendCallback([this] { ShowFinger(0); })
              .Append(engine::Tween::Move(transform(), to, kRestSeconds))
              .SetLoops(-1, engine::LoopType::Restart)
              .SetLink(*this);
}

} // namespace VelmoraGame::TutorialSystem
