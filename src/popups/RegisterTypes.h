#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::popups {

/// Describes the popups' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::popups
