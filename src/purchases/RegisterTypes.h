#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::purchases {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::purchases
