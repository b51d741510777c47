#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::foundation
