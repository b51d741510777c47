#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

void RegisterWidgetTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
