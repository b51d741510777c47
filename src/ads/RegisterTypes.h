#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ads {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::ads
