#pragma once

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderView.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

namespace engine {

class MeshRenderer;
class World;

struct MeshInstance {
    MeshKey key;
    glm::mat4 model{1.0F};
    Color color;
    // Along the view, for see-through instances.
    float depth = 0.0F;
    // The renderer's outline for extrusions; valid during the frame it was gathered in.
    const std::vector<glm::vec2>* outline = nullptr;
    // Gathering order: keeps sorting stable without a sort buffer.
    std::uint32_t order = 0;
};

// Consecutive instances of one mesh: one draw call.
struct MeshBatch {
    MeshKey key;
    std::size_t first = 0;
    std::size_t count = 0;
};

// What the 3D part of a frame consists of, grouped into draw calls: opaque instances by mesh, see-through
// ones from back to front (runs of one mesh batch together), shadow casters by mesh. Rebuilt every
// frame in buffers that keep their capacity.
class RenderQueue {
public:
    void Build(const World& world, const RenderView& view);

    const RenderView& view() const { return view_; }
    const EnvironmentSettings& environment() const { return environment_; }
    std::span<const MeshInstance> opaque() const { return opaque_; }
    std::span<const MeshInstance> transparent() const { return transparent_; }
    std::span<const MeshInstance> shadowCasters() const { return casters_; }
    std::span<const MeshBatch> opaqueBatches() const { return opaqueBatches_; }
    std::span<const MeshBatch> transparentBatches() const { return transparentBatches_; }
    std::span<const MeshBatch> shadowBatches() const { return shadowBatches_; }
    // Around every shadow caster; empty extents when there is none.
    const Bounds& casterBounds() const { return casterBounds_; }
    std::size_t instanceCount() const { return opaque_.size() + transparent_.size(); }

    // Below this alpha an instance neither draws nor casts a shadow.
    static constexpr float kInvisibleAlpha = 1.0F / 255.0F;
    // A see-through instance casts a shadow only while mostly opaque.
    static constexpr float kShadowAlpha = 0.5F;

private:
    void Add(const MeshRenderer& renderer);
    void Group();

    RenderView view_;
    EnvironmentSettings environment_;
    std::vector<MeshRenderer*> scratch_;
    std::vector<MeshInstance> opaque_;
    std::vector<MeshInstance> transparent_;
    std::vector<MeshInstance> casters_;
    std::vector<MeshBatch> opaqueBatches_;
    std::vector<MeshBatch> transparentBatches_;
    std::vector<MeshBatch> shadowBatches_;
    Bounds casterBounds_;
    bool hasCasters_ = false;
};

} // namespace engine
