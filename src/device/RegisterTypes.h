#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::device {

/// Describes the device services' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::device
