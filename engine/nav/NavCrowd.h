#pragma once

#include "engine/nav/NavAreas.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
class dtPathCorridor;
class dtQueryFilter;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshData;

struct NavCrowdDeleter {
    void operator()(dtCrowd* crowd) const;
};

// Detour's crowd over one built mesh: path following for every agent, with or without local
// avoidance. Agents are slots; the crowd never grows by itself (the owner makes a larger one).
// Query filters are shared by area mask, one slot per distinct mask.
class NavCrowd {
public:
    static constexpr int kMaximumFilters = 1 << NavAreas::kCount;
    static constexpr int kRemainingCorners = 64;

    NavCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    int count() const { return count_; }
    bool full() const { return count_ >= capacity_; }
    NavMeshData& mesh() const { return mesh_; }

    // A slot for an agent standing at position (a point of the mesh); -1 when the crowd is full.
    int Add(const glm::vec3& position, const dtCrowdAgentParams& params);
    void Remove(int slot);
    void SetParams(int slot, const dtCrowdAgentParams& params);
    bool RequestMove(int slot, std::uint64_t polygon, const glm::vec3& target);
    void ResetMove(int slot);
    void Update(float seconds);
    const dtCrowdAgent& agent(int slot) const;

    // The filter slot of an area mask; masks that admit the same areas share one.
    int FilterFor(int areaMask);
    const dtQueryFilter& filter(int index) const;
    // The length of the agent's path from where it stands to its target: exact for paths of up to
    // kRemainingCorners corners, a lower bound beyond.
    float PathLength(int slot);

private:
    struct CornerBuffer;
    struct KnownPath;

    // The path's length through the agent's next few corners and, beyond them, the length that its
    // last whole look-ahead left from the same corner on, while the corridor from there on is unchanged.
    std::optional<float> LengthFromKnownPath(const dtCrowdAgent& agent, const KnownPath& known) const;
    float MeasureWholePath(const dtCrowdAgent& agent, KnownPath& known);
    // Keeps the whole path just found (count corners, the last its end) for the frames that follow.
    void Remember(const dtPathCorridor& corridor, int count, KnownPath& known) const;

    NavMeshData& mesh_;
    std::unique_ptr<dtCrowd, NavCrowdDeleter> crowd_;
    int capacity_ = 0;
    int count_ = 0;
    std::array<std::uint16_t, kMaximumFilters> filterFlags_{};
    int filterCount_ = 0;
    std::unique_ptr<CornerBuffer> corners_;
    std::vector<KnownPath> knownPaths_;
};

} // namespace engine
