#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

/// Widgets, sprites, quads, layouts and modifiers, and the UI's project settings.
void RegisterWidgetTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
