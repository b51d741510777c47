#pragma once

#include "events/tournament/TournamentRank.h"

#include <string>

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// How the tournament's views dress a rank, from the tournament's setup. Each reads empty, or changes nothing, when
/// the setup has no entry for it.
namespace RankLook {

/// Looked up.
std::string DisplayName(TournamentRank rank);

/// Leaves the label's style as it is when the rank has none.
void ApplyFontStyle(ui::UILabel& label, TournamentRank rank);

/// Of the rank's ticket item.
std::string TicketIcon(TournamentRank rank);
std::string IconSprite(TournamentRank rank);
std::string BigIcon(TournamentRank rank);

} // namespace RankLook

} // namespace fizzmere::events
