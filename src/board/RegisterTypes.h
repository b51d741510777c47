#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::board {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::board
