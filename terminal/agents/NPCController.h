#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class SceneObject;
}

class NPC;
class NPCPoint;

// Keeps the terminal's ambient visitors: places the first ones at activity points and lets others
// come in from outside while there is room. The visitors live as its children.
class NPCController : public engine::Component {
public:
    int maxNpcCount = 10;
    int initialNpcCount = 2;
    // Filled by the points themselves when they are created.
    std::vector<engine::Ref<NPCPoint>> nPCPoints;
    engine::Ref<NPC> nPCTemplate;
    engine::Ref<engine::SceneObject> destroyPoint;
    engine::Ref<engine::SceneObject> entryPoint;
    std::vector<engine::Ref<NPC>> nPCs;

    void SpawnNpc(int count);
    bool IsNpcSpawnable() const;
    void SpawnExternalNpc(glm::vec3 position);
    // A uniformly random available point; none when no point is available.
    NPCPoint* GetNPCPoint() const;
    engine::SceneObject* GetDestroyPoint() const { return destroyPoint.Get(); }

    void RegisterPoint(NPCPoint& point);
    int LiveNpcCount() const;

protected:
    void Start() override;

private:
    bool HasRoom() const { return LiveNpcCount() < maxNpcCount; }
    bool AnyPointAvailable() const;
    NPC* Instantiate(const glm::vec3& position, const glm::quat& rotation);
};
