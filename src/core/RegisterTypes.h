#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::core {

/// Describes the core's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::core
