#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::board {

/// Describes the board's rules' types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::board
