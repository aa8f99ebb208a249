#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshData.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

static_assert(NavCrowd::kMaximumFilters <= DT_CROWD_MAX_QUERY_FILTER_TYPE, "one filter per set of areas");

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// The avoidance every agent uses: Detour's adaptive sampling at medium quality. A short horizon,
// since it counts the mesh's edges as walls to keep clear of: a longer one has agents slow down
// long before any destination near a wall.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5F;
    params.weightDesVel = 2.0F;
    params.weightCurVel = 0.75F;
    params.weightSide = 0.75F;
    params.weightToi = 2.5F;
    params.horizTime = 1.0F;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 1;
    return params;
}

} // namespace

struct NavCrowd::CornerBuffer {
    std::array<float, static_cast<std::size_t>(kRemainingCorners) * 3> vertices{};
    std::array<unsigned char, kRemainingCorners> flags{};
    std::array<dtPolyRef, kRemainingCorners> polygons{};
};

void NavCrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity), corners_(std::make_unique<CornerBuffer>()) {
    crowd_->init(capacity, maxAgentRadius, &mesh.mesh());
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const glm::vec3& position, const dtCrowdAgentParams& params) {
    if (full()) {
        return -1;
    }
    const int slot = crowd_->addAgent(&position.x, &params);
    count_ += slot >= 0 ? 1 : 0;
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (slot >= 0 && crowd_->getAgent(slot)->active) {
        crowd_->removeAgent(slot);
        --count_;
    }
}

void NavCrowd::SetParams(int slot, const dtCrowdAgentParams& params) {
    crowd_->updateAgentParameters(slot, &params);
}

bool NavCrowd::RequestMove(int slot, std::uint64_t polygon, const glm::vec3& target) {
    return crowd_->requestMoveTarget(slot, static_cast<dtPolyRef>(polygon), &target.x);
}

void NavCrowd::ResetMove(int slot) {
    crowd_->resetMoveTarget(slot);
}

void NavCrowd::Update(float seconds) {
    crowd_->update(seconds, nullptr);
}

const dtCrowdAgent& NavCrowd::agent(int slot) const {
    return *crowd_->getAgent(slot);
}

int NavCrowd::FilterFor(int areaMask) {
    const std::uint16_t flags = NavAreas::FlagsOfMask(areaMask);
    for (int i = 0; i < filterCount_; ++i) {
        if (filterFlags_[static_cast<std::size_t>(i)] == flags) {
            return i;
        }
    }
    dtQueryFilter* filter = crowd_->getEditableFilter(filterCount_);
    filter->setIncludeFlags(flags);
    filter->setExcludeFlags(0);
    filterFlags_[static_cast<std::size_t>(filterCount_)] = flags;
    return filterCount_++;
}

const dtQueryFilter& NavCrowd::filter(int index) const {
    return *crowd_->getFilter(index);
}

float NavCrowd::PathLength(int slot) {
    dtCrowdAgent& agent = *crowd_->getEditableAgent(slot);
    CornerBuffer& buffer = *corners_;
    const int count = agent.corridor.findCorners(buffer.vertices.data(), buffer.flags.data(),
                                                 buffer.polygons.data(), kRemainingCorners, &mesh_.query(),
                                                 crowd_->getFilter(agent.params.queryFilterType));
    glm::vec3 from = Vec(agent.npos);
    float length = 0.0F;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = Vec(&buffer.vertices[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(from, corner);
        from = corner;
    }
    const bool reachesEnd =
        count > 0 && (buffer.flags[static_cast<std::size_t>(count) - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) {
        length += glm::distance(from, Vec(agent.corridor.getTarget()));
    }
    return length;
}

} // namespace engine
