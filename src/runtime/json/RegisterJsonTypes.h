#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

void RegisterJsonTypes(TypeRegistry& registry);

} // namespace fizzmere::runtime
