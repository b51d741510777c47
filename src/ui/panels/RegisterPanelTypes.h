#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

void RegisterPanelTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
