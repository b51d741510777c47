/*
 * Hands the tournament's views, row and button widgets, map dot and other types to the TypeModule
 * it is given, in four batches. Types such as TournamentInfoView and TournamentDot lay out their
 * name, base, fields and clickable methods in a static Describe, and this is where they are added
 * to a module. A view type that is new to the tournament needs a place in one of these lists as
 * well as its own Describe.
 */
#include "events/tournament/views/RegisterTournamentViewTypes.h"

#include "core/types/TypeRegistry.h"
#include "events/tournament/views/TournamentInfoView.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "events/tournament/views/TournamentMapAvatarToBeat.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "events/tournament/views/TournamentRankSelectButton.h"
#include "events/tournament/views/TournamentRewardItem.h"
#include "events/tournament/views/TournamentSelectView.h"
#include "events/tournament/views/TournamentTutorialView.h"
#include "events/tournament/views/TournamentViewButtons.h"

namespace fizzmere::events {

void RegisterTournamentViewTypes(TypeModule& module)
{
    module.Add<TournamentRankSelectButton, TournamentReward, TournamentRewardItem, TournamentSelectItem,
               TournamentSelectView, TournamentInfoView>();
    module.Add<TournamentLeaderboardItem, TournamentLeaderboardView, TournamentSubmitScoreView>();
    module.Add<TournamentUnlockedView, TournamentLockedView, TournamentEndedView, TournamentCompletedView,
               TournamentTutorialView, TournamentMapAvatarToBeat, TournamentViewButtons>();
    module.Add<TournamentMapView, TournamentDot, TournamentMap>();
}

} // namespace fizzmere::events
