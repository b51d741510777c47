/*
 * Declares the entry point that enters the runtime's types in a registry.
 */
#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::runtime {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::runtime
