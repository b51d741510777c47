/*
 * Describes the setup asset's fields to the type system and answers lookups on the loaded lists.
 * The lookups differ on a miss: a rank falls back to another entry, a prize tier gives null. Both
 * return pointers into the vectors, which stop being valid if those lists change.
 */
#include "events/tournament/TournamentSetup.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::events {

void TournamentSetup::Describe(TypeBuilder<TournamentSetup>& type)
{
    type.Name("TournamentSetup")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/TournamentSetup.asset"})
        .Field("tutorialSteps", &TournamentSetup::tutorialSteps)
        .Field("ranks", &TournamentSetup::ranks)
        .Field("debriefingMessages", &TournamentSetup::debriefingMessages);
}

void TournamentSetup::RegisterTypes(TypeModule& module)
{
    module.Add<TutorialStep>("TournamentSetup.TutorialStep").Field("message", &TutorialStep::message);
    module.Add<RankSetup>("TournamentSetup.RankSetup")
        .Field("displayName", &RankSetup::displayName)
        .Field("tournamentRank", &RankSetup::tournamentRank)
        .Field("bigIconResourcePath", &RankSetup::bigIconResourcePath)
        .Field("ticketItem", &RankSetup::ticketItem)
        .Field("fontStyle", &RankSetup::fontStyle)
        .Field("iconSpriteName", &RankSetup::iconSpriteName);
    module.Add<TournamentSetup>();
}

std::string TournamentSetup::TutorialStep::Message() const
{
    return L::Get(message);
}

const TournamentSetup::RankSetup* TournamentSetup::GetRankSetup(TournamentRank rank) const
{
    // With duplicate entries for a rank, the first in list order wins.
    for (const RankSetup& setup : ranks)
        if (setup.tournamentRank == rank)
            return &setup;
    return ranks.empty() ? nullptr : &ranks.front();
}

const TournamentSetup::TutorialStep* TournamentSetup::GetDebriefingMessage(int prizeTier) const
{
    // The signed size keeps a tier of -1 a plain negative; with three messages, tiers 0 to 2 give
    // an entry and 3 gives null.
    return prizeTier >= 0 && prizeTier < std::ssize(debriefingMessages) ? &debriefingMessages[prizeTier] : nullptr;
}

} // namespace fizzmere::events
