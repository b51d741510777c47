#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::board_view {

/// Describes the board's views' and effects' types, which JSON, configuration, templates and the console look up by
/// name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::board_view
