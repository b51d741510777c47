#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::ui {

/// Describes the UI's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::ui
