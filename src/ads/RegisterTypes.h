#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ads {

/// Describes the ads' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::ads
