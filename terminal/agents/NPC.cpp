/*
 * Carries out what a visitor's graph asks for: growing in, turning, animating and shrinking away.
 * Start fetches the sibling components and puts the animator and the visitor itself on the graph's
 * blackboard under fixed keys. The other methods work through those references, and a step whose
 * reference is empty is skipped without a message.
 */
#include "terminal/agents/NPC.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/StringToSceneObject.h"

#include <algorithm>

namespace {

constexpr float kAppearSeconds = 0.5F;
constexpr float kVanishSeconds = 0.25F;
constexpr float kTurnSeconds = 0.2F;

} // namespace

void NPC::Start() {
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    stringToSceneObject = GetComponent<StringToSceneObject>();
    // A visitor's full size is 0.25, so the tween ends there and not at 1.
    engine::Tween::Scale(transform(), kVisibleScale, kAppearSeconds).SetLink(sceneObject());
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->blackboard().SetObject("animator", animator.Get());
        owner->blackboard().SetObject("npc", this);
    }
}

void NPC::DestroyNpc() {
    if (NPCController* controller = nPCController.Get()) {
        // Erased before the shrink begins, so the list does not hold the visitor during the 0.25
        // seconds it takes to vanish.
        std::erase(controller->nPCs, engine::Ref<NPC>(this));
    }
    ExtensionMethods::ScaleAndDestroy(sceneObject(), 0.0F, kVanishSeconds);
}

void NPC::SendEvent(std::string_view name) {
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SendEvent(name, engine::Value{}, &sceneObject());
    }
}

void NPC::Turn(engine::Ref<engine::SceneObject> target) {
    if (const engine::SceneObject* goal = target.Get()) {
        engine::Tween::Rotate(transform(), goal->transform().eulerAngles(), kTurnSeconds)
            .SetLink(sceneObject());
    }
}

void NPC::SetAnim(const std::string& name, bool on) {
    if (engine::Animator* controller = animator.Get()) {
        controller->SetBool(name, on);
    }
}

void NPC::SetNavMesh(bool on) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->SetEnabled(on);
    }
}
