#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::liveops {

/// Describes the live features' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::liveops
