#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::accounts {

/// Describes the accounts' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::accounts
