#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::events {

/// Describes the events' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::events
