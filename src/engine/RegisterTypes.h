#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::engine {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::engine
