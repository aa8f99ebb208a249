#pragma once

#include "economy/rewards/PopSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
class Text;
} // namespace engine

class AudioManager;
class PoppedSO;

// One pop of a burst: it grows and scatters from the burst's source, flies to the target, and on
// arrival has its share credited and goes back to the popper's pool.
class PopUI : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountField;
    // Full size.
    glm::vec3 scale{1.0F};
    engine::SequenceHandle sequence;
    engine::Ref<AudioManager> audioManager;

    void Pop(const PoppedSO* popped, const PopSettings& settings);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const PoppedSO& popped, const PopSettings& settings);
    float StartDelay(const PopSettings& settings);
    glm::vec3 ScatterPoint(const PopSettings& settings);
    void Land();

    const PoppedSO* popped_ = nullptr;
    PopSettings settings_;
};
