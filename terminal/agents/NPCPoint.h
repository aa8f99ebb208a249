#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class SceneObject;
}

class NPC;

// An activity point of the terminal's visitors: a visitor that reaches it plays an animation there
// for a while, with props switched on and off, then goes on or, once the point's life budget has run
// out, leaves the terminal.
class NPCPoint : public engine::Component {
public:
    float waitingTime = 10.0F;
    bool isAvailable = true;
    std::string animName;
    engine::Ref<engine::SceneObject> point;
    std::string NPC_stringToSceneObject;
    engine::Ref<engine::SceneObject> activateObject;
    engine::Ref<engine::SceneObject> deactivateObject;
    // Game seconds left; drawn on the first frame and counted down ever after.
    float remainingTime = 0.0F;

    static constexpr float kMinimumLifetime = 100.0F;
    static constexpr float kMaximumLifetime = 300.0F;

    bool IsAvailable() const { return isAvailable; }
    void SetAvailable(bool on) { isAvailable = on; }
    void NpcReached(engine::Ref<NPC> npc);

protected:
    // Registers with its controller when created, so that the controller's first spawn, on its first
    // frame, finds every point.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void EndVisit(const engine::Ref<NPC>& npc);
    void LeaveVisit(NPC& npc);
    void RestoreProps(NPC* npc);
};
