#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::map {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::map
