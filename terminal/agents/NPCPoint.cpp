/*
 * Plays out a visit to an activity point. NpcReached starts the animation, swaps the props and
 * draws the visitor onto the stand; after waitingTime, EndVisit brings it back to the point's own
 * place, and LeaveVisit returns it to its graph and frees the point. Timed callbacks link the
 * steps, holding Refs so that each can check that the point and visitor still exist.
 */
#include "terminal/agents/NPCPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/StringToSceneObject.h"

namespace {

constexpr float kSettleSeconds = 0.2F;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace

void NPCPoint::Awake() {
    // The search for a controller starts at the parent, so a point without one is not registered
    // here.
    const engine::Transform* parent = transform().parent();
    NPCController* controller = parent ? parent->Owner().GetComponentInParent<NPCController>(true) : nullptr;
    if (controller) {
        controller->RegisterPoint(*this);
    }
}

void NPCPoint::Start() {
    remainingTime = world().random().Range(kMinimumLifetime, kMaximumLifetime);
}

void NPCPoint::Update() {
    // Running out does not cut a visit short; LeaveVisit looks at the value only when the visit
    // closes.
    remainingTime -= world().time().deltaTime();
}

void NPCPoint::NpcReached(engine::Ref<NPC> npc) {
    NPC* visitor = npc.Get();
    if (!visitor) {
        return;
    }
    visitor->SetAnim(animName, true);
    // The agent is switched off before the tweens start, so that the two do not both drive the
    // visitor's position.
    visitor->SetNavMesh(false);
    SetActive(activateObject, true);
    SetActive(deactivateObject, false);
    if (!NPC_stringToSceneObject.empty()) {
        if (StringToSceneObject* props = visitor->stringToSceneObject.Get()) {
            props->Activate(NPC_stringToSceneObject);
        }
    }
    if (const engine::SceneObject* stand = point.Get()) {
        engine::Transform& body = visitor->transform();
        engine::Tween::Move(body, stand->transform().position(), kSettleSeconds)
            .SetLink(visitor->sceneObject());
        engine::Tween::Rotate(body, stand->transform().eulerAngles(), kSettleSeconds)
            .SetLink(visitor->sceneObject());
    }
    const engine::Ref<NPCPoint> self(this);
    // The wait starts on arrival and so includes the settling: with a waitingTime of 5, the
    // visitor stands still for about 4.8 seconds.
    engine::Tween::DelayedCall(waitingTime, [self, npc] {
        if (NPCPoint* host = self.Get()) {
            host->EndVisit(npc);
        }
    }).SetLink(sceneObject());
}

void NPCPoint::EndVisit(const engine::Ref<NPC>& npc) {
    NPC* visitor = npc.Get();
    if (!visitor) {
        // The visitor went some other way; the point is free again all the same.
        isAvailable = true;
        RestoreProps(nullptr);
        return;
    }
    visitor->SetAnim(animName, false);
    engine::Transform& body = visitor->transform();
    engine::Tween::Rotate(body, transform().eulerAngles(), kSettleSeconds).SetLink(visitor->sceneObject());
    const engine::Ref<NPCPoint> self(this);
    // The move and the turn run side by side for the same time, and the end of the move alone
    // carries the visit on.
    engine::Tween::Move(body, transform().position(), kSettleSeconds)
        .SetLink(visitor->sceneObject())
        .OnComplete([self, npc] {
            NPCPoint* host = self.Get();
            NPC* leaving = npc.Get();
            if (host && leaving) {
                host->LeaveVisit(*leaving);
            }
        });
}

void NPCPoint::LeaveVisit(NPC& npc) {
    // Navigation comes back before the event, because the graph may answer it by walking the
    // visitor away.
    npc.SetNavMesh(true);
    // A point with 3 seconds left when a 5-second visit begins is below zero by the end, so the
    // visitor gets OnDestroyed.
    npc.SendEvent(remainingTime <= 0.0F ? "OnDestroyed" : "OnPointCompleted");
    isAvailable = true;
    RestoreProps(&npc);
}

// With a null npc only the point's own two objects are switched back, as there is no visitor left
// to put props away for.
void NPCPoint::RestoreProps(NPC* npc) {
    SetActive(activateObject, false);
    SetActive(deactivateObject, true);
    if (npc && !NPC_stringToSceneObject.empty()) {
        if (StringToSceneObject* props = npc->stringToSceneObject.Get()) {
            props->DeActivateAll();
        }
    }
}
