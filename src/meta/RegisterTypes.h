#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::meta {

/// Describes the meta game's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::meta
