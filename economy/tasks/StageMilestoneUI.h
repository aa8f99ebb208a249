#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class RewardSO;

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

// The prize icon at the end of one stage part, replaced by a done mark once the part is complete.
class StageMilestoneUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> prizeIconObject;
    engine::Ref<engine::SceneObject> doneIconObject;
    engine::Ref<engine::Image> prizeIconImage;
    engine::Ref<engine::Text> prizeIconTMP;

    void SetDoneStatus(bool isDone);
    void SetPrizeIcon(const std::string& sprite, float amount);
    void GetPrize(RewardSO* reward);
    void Pop();
};
