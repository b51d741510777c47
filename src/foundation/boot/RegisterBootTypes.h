#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {

void RegisterBootTypes(TypeRegistry& registry);

} // namespace fizzmere::foundation
