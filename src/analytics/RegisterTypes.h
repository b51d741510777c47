/*
 * Declares the single call that registers the analytics types with a registry.
 */
#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::analytics {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::analytics
