#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

/// Scrolling panels, lists, grids and pickers.
void RegisterPanelTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
