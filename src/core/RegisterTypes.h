#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::core {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::core
