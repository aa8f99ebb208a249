#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the mini tasks, their single-list system and the stages.
void RegisterTasksTypes(engine::TypeRegistry& registry);
