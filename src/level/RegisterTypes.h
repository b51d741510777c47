#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::level {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::level
