#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Value.h"

#include <string>

namespace engine {
class Animator;
class GraphOwner;
class NavMeshAgent;
class SceneObject;
} // namespace engine

class ToiletController;

// The toilet block's cleaner. Its graph waits at the idle point, takes a cabin whose cleaning the
// player ordered, walks there and cleans it; the code offers the moves and the animation flag.
class Cleaner : public engine::Component {
public:
    static constexpr float kVisibleScale = 0.25F;
    static constexpr float kAppearSeconds = 0.5F;
    static constexpr float kTurnSeconds = 0.1F;
    static constexpr const char* kCleanParameter = "Clean";

    engine::Ref<ToiletController> toiletController;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GraphOwner> fsmOwner;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::SceneObject> idlePoint;

    void StartAnim();
    void StopAnim();
    void RotateTo(engine::Ref<engine::SceneObject> target);
    void SendEvent(std::string name);
    void SendEvent(std::string name, const engine::Value& value);

protected:
    void Start() override;

private:
    void SetCleaning(bool on);
};
