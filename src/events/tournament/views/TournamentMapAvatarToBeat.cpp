/*
 * Fills a map avatar with a portrait and points, either of the score it is given or, without one,
 * of the local player.
 */
#include "events/tournament/views/TournamentMapAvatarToBeat.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"
#include "map/avatars/UserImageExtensions.h"
#include "map/avatars/UserImageWidget.h"
#include "ui/text/UILabel.h"

namespace fizzmere::events {

// An empty score means that nobody is left to beat: the points then come from the manager's total
// for the tournament, not from a leaderboard row. The points label is optional; the portrait
// widget is used in both cases.
void TournamentMapAvatarToBeat::UpdateUI(const std::optional<TournamentCloudManager::Score>& score)
{
    if (!score)
    {
        if (playerScore)
            playerScore->SetText(TournamentManager::Instance()->GetTotalScoreForTournament());
        map::UserImageExtensions::SetCurrentUser(userImageWidget);
        return;
    }
    if (playerScore)
        playerScore->SetText(L::FormatNumber(score->score));
    map::UserImageExtensions::SetUser(userImageWidget, score->deviceId, "", score->userId);
}

void TournamentMapAvatarToBeat::OnDestroyed()
{
    map::UserImageExtensions::OnDestroy(userImageWidget);
}

void TournamentMapAvatarToBeat::Describe(TypeBuilder<TournamentMapAvatarToBeat>& type)
{
    type.Name("TournamentMapAvatarToBeat")
        .Base<Component>()
        .Field("userImageWidget", &TournamentMapAvatarToBeat::userImageWidget)
        .Field("playerScore", &TournamentMapAvatarToBeat::playerScore);
}

} // namespace fizzmere::events
