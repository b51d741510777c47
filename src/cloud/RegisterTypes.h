#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::cloud {

/// Describes the backend client's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::cloud
