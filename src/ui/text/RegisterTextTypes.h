#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

void RegisterTextTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
