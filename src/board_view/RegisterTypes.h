#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::board_view {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::board_view
