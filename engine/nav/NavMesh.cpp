/*
 * Forwards a point query to the current navigation system's mesh, and gives a default hit when
 * either is absent.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavSystem.h"

namespace engine {

NavMeshHit NavMesh::SamplePosition(const glm::vec3& source, float maxDistance, int areaMask) {
    const NavSystem* system = NavSystem::TryCurrent();
    const NavMeshData* mesh = system ? system->mesh() : nullptr;
    return mesh ? mesh->SamplePosition(source, maxDistance, areaMask) : NavMeshHit{};
}

} // namespace engine
