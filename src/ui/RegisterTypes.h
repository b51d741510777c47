#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
