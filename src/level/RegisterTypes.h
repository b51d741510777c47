#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::level {

/// Describes the levels' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::level
