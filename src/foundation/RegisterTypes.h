#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {

/// Describes the boot's and lifecycle's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::foundation
