#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::purchases {

/// Describes the purchases' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::purchases
