/*
 * Teaches the agent graphs to read a scene object as a position. Init adds a lookup to the graph
 * system's converters, and that lookup offers a conversion for one pair of types and an empty
 * converter for the rest.
 */
#include "terminal/agents/CustomConverters.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/GraphSystem.h"
#include "engine/fsm/TypeConverters.h"

namespace {

engine::Value WorldPosition(const engine::Value& value) {
    const auto id = engine::ValueAs<engine::ObjectId>(value);
    // A value without an id, or an id that does not resolve to a scene object, ends up as the
    // world origin.
    const auto* object = id ? dynamic_cast<const engine::SceneObject*>(engine::ResolveObject(*id)) : nullptr;
    return object ? object->transform().position() : glm::vec3(0.0F);
}

engine::TypeConverters::Converter SceneObjectToPosition(const engine::ValueType& from,
                                                        const engine::ValueType& to) {
    if (from.kind == engine::VariableKind::SceneObject && to.kind == engine::VariableKind::Vector3) {
        return WorldPosition;
    }
    return {};
}

} // namespace

void CustomConverters::Init() {
    engine::World* world = engine::World::TryCurrent();
    engine::GraphSystem* graphs = world ? world->GetSystem<engine::GraphSystem>() : nullptr;
    if (graphs) {
        graphs->converters().Add(SceneObjectToPosition);
    }
}
