#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::content {

/// Describes the downloadable content's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::content
