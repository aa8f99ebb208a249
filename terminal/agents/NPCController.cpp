/*
 * Creates visitors from a template while fewer than maxNpcCount are alive. Points enter through
 * RegisterPoint and GetNPCPoint draws among the available ones; Start places the first visitors at
 * drawn points, while SpawnExternalNpc puts one at a given position and sends its graph the entry
 * event. Both ways go through Instantiate and then add the visitor to nPCs, the list behind the
 * room check.
 */
#include "terminal/agents/NPCController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCPoint.h"

#include <algorithm>

void NPCController::Start() {
    SpawnNpc(initialNpcCount);
}

void NPCController::SpawnNpc(int count) {
    // Room is checked again before each visitor because the last one took a place: with a limit of
    // 10 and 8 alive, a count of 5 creates 2.
    for (int i = 0; i < count && HasRoom(); ++i) {
        const NPCPoint* point = GetNPCPoint();
        if (!point) {
            return;
        }
        const engine::Transform& place = point->transform();
        NPC* npc = Instantiate(place.position(), place.rotation());
        if (!npc) {
            return;
        }
        nPCs.emplace_back(npc);
    }
}

bool NPCController::IsNpcSpawnable() const {
    return sceneObject().activeInHierarchy() && HasRoom();
}

void NPCController::SpawnExternalNpc(glm::vec3 position) {
    if (!HasRoom() || !AnyPointAvailable()) {
        return;
    }
    NPC* npc = Instantiate(position, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    if (!npc) {
        return;
    }
    nPCs.emplace_back(npc);
    npc->SendEvent("OnGoEntry");
}

NPCPoint* NPCController::GetNPCPoint() const {
    int available = 0;
    for (const auto& point : nPCPoints) {
        available += point && point->IsAvailable() ? 1 : 0;
    }
    if (available == 0) {
        return nullptr;
    }
    int pick = world().random().Range(0, available);
    for (const auto& point : nPCPoints) {
        // The order of the tests matters, as pick must fall only on available points. With A, B
        // and C registered and B taken, a pick of 1 passes A, skips B and returns C.
        if (point && point->IsAvailable() && pick-- == 0) {
            return point.Get();
        }
    }
    return nullptr;
}

void NPCController::RegisterPoint(NPCPoint& point) {
    const engine::Ref<NPCPoint> ref(point);
    // A point listed twice would be drawn twice as often as the others.
    if (std::find(nPCPoints.begin(), nPCPoints.end(), ref) == nPCPoints.end()) {
        nPCPoints.push_back(ref);
    }
}

int NPCController::LiveNpcCount() const {
    // Refs that no longer resolve are left out, so a visitor destroyed without leaving the list
    // does not hold a place.
    return static_cast<int>(std::count_if(
        nPCs.begin(), nPCs.end(), [](const engine::Ref<NPC>& npc) { return static_cast<bool>(npc); }));
}

bool NPCController::AnyPointAvailable() const {
    return std::any_of(nPCPoints.begin(), nPCPoints.end(),
                       [](const engine::Ref<NPCPoint>& point) { return point && point->IsAvailable(); });
}

NPC* NPCController::Instantiate(const glm::vec3& position, const glm::quat& rotation) {
    NPC* original = nPCTemplate.Get();
    if (!original) {
        engine::Log::Error("NPCController :: '" + sceneObject().Path() + "' has no visitor template.");
        return nullptr;
    }
    engine::SceneObject& copy = world().Instantiate(original->sceneObject(), &transform());
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    auto* npc = copy.GetComponent<NPC>();
    // Set before activation, so that a copy of a hidden template already knows its controller and
    // place when it comes alive.
    npc->nPCController = this;
    // The template may be kept hidden in the scene; every visitor is live, its graph running by now.
    copy.SetActive(true);
    return npc;
}
