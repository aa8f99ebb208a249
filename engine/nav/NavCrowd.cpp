#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshData.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// FilterFor hands out indices into Detour's own filter table, so a full set of masks must fit into
// it.
static_assert(NavCrowd::kMaximumFilters <= DT_CROWD_MAX_QUERY_FILTER_TYPE, "one filter per set of areas");

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// The longest corridor whose path is kept: the crowd's own limit on the paths it plans.
constexpr int kLongestKnownCorridor = 256;

// A fingerprint of the corridor's polygons from index from to its end: the way on from a corner that
// lies on that stretch depends on these polygons alone.
constexpr std::uint64_t kEmptyCorridorPrint = 14695981039346656037ULL;

std::uint64_t AddToPrint(std::uint64_t print, dtPolyRef polygon) {
    return (print ^ static_cast<std::uint64_t>(polygon)) * 1099511628211ULL;
}

std::uint64_t CorridorPrint(const dtPolyRef* path, int count, int from) {
    std::uint64_t print = kEmptyCorridorPrint;
    for (int i = count - 1; i >= std::max(from, 0); --i) {
        print = AddToPrint(print, path[i]);
    }
    return print;
}

int IndexOf(const dtPolyRef* path, int count, dtPolyRef polygon, int from) {
    for (int i = from; i < count; ++i) {
        if (path[i] == polygon) {
            return i;
        }
    }
    return -1;
}

// The avoidance every agent uses: Detour's adaptive sampling at low quality, six velocities a step
// (half the wanted one, and round it five directions): each velocity tried costs a sweep against
// every neighbour and wall edge. Four directions in two rings let walkers in a dense crowd run into
// each other several times as often; eleven velocities in two rings kept them apart no better. The
// count of directions stays odd: with an even one Detour's pattern leaves its last sample unset, and
// walkers steer by whatever the stack held, so that two runs of one seed part ways.
// A short horizon, since it counts the mesh's edges as walls to keep clear of: a longer one has
// agents slow down long before any destination near a wall.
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
    params.adaptiveRings = 1;
    params.adaptiveDepth = 1;
    return params;
}

} // namespace

struct NavCrowd::CornerBuffer {
    std::array<float, static_cast<std::size_t>(kRemainingCorners) * 3> vertices{};
    std::array<unsigned char, kRemainingCorners> flags{};
    std::array<dtPolyRef, kRemainingCorners> polygons{};
};

// An agent's last whole path, for the frames that follow: its corners, the way on from each to the
// target, and the corridor it was found along from each corner on.
struct NavCrowd::KnownPath {
    int cornerCount = 0;
    glm::vec3 target{0.0F};
    std::array<glm::vec3, kRemainingCorners> corners{};
    std::array<float, kRemainingCorners> lengthOn{};
    std::array<std::uint64_t, kRemainingCorners> corridorOn{};
};

void NavCrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavCrowd::NavCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity), corners_(std::make_unique<CornerBuffer>()),
      knownPaths_(static_cast<std::size_t>(std::max(capacity, 0))) {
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
    if (slot >= 0) {
        ++count_;
        knownPaths_[static_cast<std::size_t>(slot)].cornerCount = 0;
    }
    return slot;
}

void NavCrowd::Remove(int slot) {
    // An inactive slot is passed over, so removing the same agent twice does not lower count_
    // twice.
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
    // New flags take the next free index and keep it for the crowd's life; every agent naming that
    // index shares the filter, so it is not edited afterwards.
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
    const dtCrowdAgent& agent = *crowd_->getAgent(slot);
    KnownPath& known = knownPaths_[static_cast<std::size_t>(slot)];
    if (const std::optional<float> length = LengthFromKnownPath(agent, known)) {
        return *length;
    }
    return MeasureWholePath(agent, known);
}

std::optional<float> NavCrowd::LengthFromKnownPath(const dtCrowdAgent& agent, const KnownPath& known) const {
    // The crowd's step found the agent's next corners already; asking the corridor again would repeat
    // its string pulling for every walker every frame.
    const int count = agent.ncorners;
    if (known.cornerCount == 0 || count == 0 || Vec(agent.corridor.getTarget()) != known.target) {
        return std::nullopt;
    }
    glm::vec3 from = Vec(agent.npos);
    float length = 0.0F;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = Vec(&agent.cornerVerts[static_cast<std::size_t>(i) * 3]);
        length += glm::distance(from, corner);
        from = corner;
    }
    const auto last = static_cast<std::size_t>(count) - 1;
    if (agent.cornerFlags[last] & DT_STRAIGHTPATH_END) {
        return length;
    }
    const glm::vec3* begin = known.corners.data();
    const glm::vec3* end = begin + known.cornerCount;
    const glm::vec3* same = std::find(begin, end, from);
    if (same == end) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(same - begin);
    const dtPathCorridor& corridor = agent.corridor;
    const int at = IndexOf(corridor.getPath(), corridor.getPathCount(), agent.cornerPolys[last], 0);
    if (at < 0 ||
        CorridorPrint(corridor.getPath(), corridor.getPathCount(), at - 1) != known.corridorOn[index]) {
        return std::nullopt;
    }
    return length + known.lengthOn[index];
}

float NavCrowd::MeasureWholePath(const dtCrowdAgent& agent, KnownPath& known) {
    CornerBuffer& buffer = *corners_;
    auto& corridor = const_cast<dtPathCorridor&>(agent.corridor);
    const int count = corridor.findCorners(buffer.vertices.data(), buffer.flags.data(),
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
    known.cornerCount = 0;
    if (!reachesEnd) {
        return length + glm::distance(from, Vec(agent.corridor.getTarget()));
    }
    Remember(corridor, count, known);
    return length;
}

void NavCrowd::Remember(const dtPathCorridor& corridor, int count, KnownPath& known) const {
    const dtPolyRef* path = corridor.getPath();
    const int pathCount = corridor.getPathCount();
    if (pathCount > kLongestKnownCorridor) {
        return;
    }
    const CornerBuffer& buffer = *corners_;
    // The end has no polygon of its own; the corners before it are the ones matched later.
    const int corners = count - 1;
    std::array<int, kRemainingCorners> indices{};
    for (int i = 0, at = 0; i < corners; ++i) {
        at = IndexOf(path, pathCount, buffer.polygons[static_cast<std::size_t>(i)], at);
        if (at < 0) {
            return;
        }
        indices[static_cast<std::size_t>(i)] = at;
    }
    // printsOn[i]: the print of the corridor from polygon i on.
    std::array<std::uint64_t, kLongestKnownCorridor + 1> printsOn{};
    printsOn[static_cast<std::size_t>(pathCount)] = kEmptyCorridorPrint;
    for (int i = pathCount - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        printsOn[at] = AddToPrint(printsOn[at + 1], path[i]);
    }
    float lengthOn = 0.0F;
    glm::vec3 next = Vec(&buffer.vertices[static_cast<std::size_t>(corners) * 3]);
    for (int i = corners - 1; i >= 0; --i) {
        const auto corner = static_cast<std::size_t>(i);
        known.corners[corner] = Vec(&buffer.vertices[corner * 3]);
        lengthOn += glm::distance(known.corners[corner], next);
        next = known.corners[corner];
        known.lengthOn[corner] = lengthOn;
        known.corridorOn[corner] = printsOn[static_cast<std::size_t>(std::max(indices[corner] - 1, 0))];
    }
    known.target = Vec(corridor.getTarget());
    known.cornerCount = corners;
}

} // namespace engine
