#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the UI canvases, menus and buttons.
void RegisterUiManagerTypes(engine::TypeRegistry& registry);
