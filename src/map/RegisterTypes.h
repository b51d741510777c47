#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::map {

/// Describes the map's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::map
