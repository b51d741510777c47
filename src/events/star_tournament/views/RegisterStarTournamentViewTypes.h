#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

/// The star tournament's leaderboard and its ended view.
void RegisterStarTournamentViewTypes(TypeModule& module);

} // namespace fizzmere::events
