#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::user_support {

/// Describes the player support's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::user_support
