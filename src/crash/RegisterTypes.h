#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::crash {

/// Describes the crash reporting's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::crash
