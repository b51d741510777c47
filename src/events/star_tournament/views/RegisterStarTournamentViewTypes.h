#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

void RegisterStarTournamentViewTypes(TypeModule& module);

} // namespace fizzmere::events
