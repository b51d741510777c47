/*
 * Picks the levels for a tournament period and passes on the player's results without storing any.
 * GetTournamentLevel turns a period into a group and a dot into that group's child. ReadLevelData
 * asks TournamentManager for stars and points, so there is no result until that manager exists.
 */
#include "events/tournament/TournamentLevelDatabase.h"

#include "core/Checked.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"

namespace fizzmere::events {

using level::LevelAccomplishment;
using level::LevelProxy;

void TournamentLevelDatabase::Describe(TypeBuilder<TournamentLevelDatabase>& type)
{
    type.Name("Fizzmere.TournamentLevelDatabase").Base<level::LevelDatabase>();
}

LevelProxy TournamentLevelDatabase::GetTournamentLevel(int levelIndex, int period) const
{
    const int groups = NumberOfAvailableLevels();
    if (groups == 0)
        return LevelProxy::Invalid;
    // The periods go round the groups: with 3 groups, period 7 takes group 1. A negative period
    // counts as 0, since % would keep its sign.
    const int group = std::max(0, period) % groups;
    return LevelProxy(*this, {group}).CreateChildProxy(levelIndex);
}

LevelProxy TournamentLevelDatabase::GetLevel(int index) const
{
    return LevelProxy(*this, {index});
}

std::string TournamentLevelDatabase::GetPersistedKey(const LevelProxy&) const
{
    return "DummyEntryTournament";
}

LevelAccomplishment* TournamentLevelDatabase::GetLevelData(bool, const LevelProxy&)
{
    return nullptr;
}

std::optional<LevelAccomplishment> TournamentLevelDatabase::ReadLevelData(const LevelProxy& level)
{
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    if (!manager)
        return std::nullopt;
    return LevelAccomplishment{.stars = manager->GetStarsForDot(level.Index()),
                               .points = manager->GetScoreForDot(level.Index())};
}

} // namespace fizzmere::events
