#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::meta {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::meta
