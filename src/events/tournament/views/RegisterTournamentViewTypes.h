#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

/// The tournament's map, views and widgets.
void RegisterTournamentViewTypes(TypeModule& module);

} // namespace fizzmere::events
