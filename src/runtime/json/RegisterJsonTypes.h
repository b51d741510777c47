#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

/// Free-form JSON values.
void RegisterJsonTypes(TypeRegistry& registry);

} // namespace fizzmere::runtime
