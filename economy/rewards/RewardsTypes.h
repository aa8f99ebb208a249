#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the popper, currency displays, purchases, rewards, income boost and construction areas.
void RegisterRewardsTypes(engine::TypeRegistry& registry);
