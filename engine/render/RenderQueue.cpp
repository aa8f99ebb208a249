/*
 * Gathers the enabled mesh renderers of active objects in the loaded scenes into instances, then
 * sorts them and cuts them into batches. Build stores the view first because Add measures depth
 * with it. Group runs last, since batches are index ranges into the sorted lists. A caster is a
 * second copy of its instance, so shadows can be batched in their own order.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {
namespace {

// Only neighbours merge: keys A, A, B, A give three batches, (first 0, count 2), (2, 1) and (3,
// 1).
void BatchRuns(std::span<const MeshInstance> instances, std::vector<MeshBatch>& out) {
    out.clear();
    for (std::size_t i = 0; i < instances.size(); ++i) {
        if (out.empty() || !(out.back().key == instances[i].key)) {
            out.push_back({instances[i].key, i, 0});
        }
        ++out.back().count;
    }
}

// The order breaks ties, because std::sort may otherwise shuffle equal keys.
bool ByKey(const MeshInstance& a, const MeshInstance& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
}

// Farther instances come first so that nearer ones blend over them.
bool BackToFront(const MeshInstance& a, const MeshInstance& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
}

EnvironmentSettings FindEnvironment(const World& world) {
    if (const auto* environment = world.FindObjectOfType<RenderEnvironment>()) {
        return EnvironmentSettings::From(*environment);
    }
    // Built once, on the first call that finds no environment.
    static const RenderEnvironment defaults;
    return EnvironmentSettings::From(defaults);
}

} // namespace

void RenderQueue::Build(const World& world, const RenderView& view) {
    view_ = view;
    environment_ = FindEnvironment(world);
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    hasCasters_ = false;
    casterBounds_ = {};
    world.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (!object || !object->activeInHierarchy() || object->IsDestroyRequested()) {
                continue;
            }
            scratch_.clear();
            object->GetComponents(scratch_);
            for (const MeshRenderer* renderer : scratch_) {
                if (renderer->enabled()) {
                    Add(*renderer);
                }
            }
        }
    });
    Group();
}

void RenderQueue::Add(const MeshRenderer& renderer) {
    const float alpha = renderer.EffectiveAlpha();
    if (alpha < kInvisibleAlpha) {
        return;
    }
    MeshInstance instance;
    instance.key = renderer.meshKey();
    instance.model = renderer.MeshToWorldMatrix();
    instance.color = renderer.color;
    instance.color.a = alpha;
    instance.outline = instance.key.type == PrimitiveType::Extrusion ? &renderer.outline : nullptr;
    const Bounds bounds = renderer.worldBounds();
    instance.depth = view_.Depth(bounds.center);
    // Counts the instances gathered before this one, so it must be read before the push below.
    instance.order = static_cast<std::uint32_t>(opaque_.size() + transparent_.size());
    // Alpha 1 draws opaque and may cast, 0.6 is see-through and may still cast, 0.3 is see-through
    // without a shadow.
    if (renderer.castShadows && alpha >= kShadowAlpha) {
        casters_.push_back(instance);
        if (hasCasters_) {
            casterBounds_.Encapsulate(bounds);
        } else {
            // The first caster replaces the default bounds, which would otherwise be part of the
            // union.
            casterBounds_ = bounds;
            hasCasters_ = true;
        }
    }
    (alpha >= 1.0F ? opaque_ : transparent_).push_back(instance);
}

void RenderQueue::Group() {
    std::sort(opaque_.begin(), opaque_.end(), ByKey);
    std::sort(casters_.begin(), casters_.end(), ByKey);
    std::sort(transparent_.begin(), transparent_.end(), BackToFront);
    BatchRuns(opaque_, opaqueBatches_);
    BatchRuns(casters_, shadowBatches_);
    BatchRuns(transparent_, transparentBatches_);
}

} // namespace engine
