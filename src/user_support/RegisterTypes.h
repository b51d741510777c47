#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::user_support {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::user_support
