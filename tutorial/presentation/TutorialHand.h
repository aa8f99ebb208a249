#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace VelmoraGame::TutorialSystem {

// An animated pointing hand: a UI image whose finger taps (click loop) or drags (drag loop) until
// another animation replaces it. At most one loop runs at a time.
class TutorialHand : public engine::Component {
public:
    static constexpr float kPressSeconds = 0.2F;
    static constexpr float kDragSeconds = 0.5F;
    static constexpr float kRestSeconds = 0.25F;

    // 0: finger raised, 1: finger pressed.
    std::vector<std::string> fingerSprites;
    engine::Ref<engine::Image> handImage;
    engine::SequenceHandle seq;

    void SetSprite(const std::string& sprite);
    void ClickAnimation(const glm::vec3& localPosition);
    void ClickAnimationPos(const glm::vec3& position);
    void ClickAnimation3D(const glm::vec3& worldPosition);
    void DragAnimation(const glm::vec3& from, const glm::vec3& to);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartClickLoop();
    void ShowFinger(std::size_t index);
};

} // namespace VelmoraGame::TutorialSystem
