#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class GraphOwner;
class NavMeshAgent;
class SceneObject;
} // namespace engine

class NPCController;
class StringToSceneObject;

// An ambient visitor of the terminal. Its graph walks it between the controller's activity points
// and finally out; the code here only offers the operations the graph calls.
class NPC : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GraphOwner> fsmOwner;
    engine::Ref<NPCController> nPCController;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<StringToSceneObject> stringToSceneObject;

    static constexpr float kVisibleScale = 0.25F;

    // Leaves the controller's list at once, shrinks away and is destroyed.
    void DestroyNpc();
    void SendEvent(std::string_view name);
    // Turns to the target's orientation, the short way round.
    void Turn(engine::Ref<engine::SceneObject> target);
    void SetAnim(const std::string& name, bool on);
    void SetNavMesh(bool on);

protected:
    void Start() override;
};
