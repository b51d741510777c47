#include "events/level_rush/LevelRushManager.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "liveops/features/FeatureManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using liveops::FeatureManager;

/// "map-event=TYPE progress=P claimed=0|1 seconds-left=S", one line for each map event with an active instance; the
/// hunt's adds the "tier=T group=G" that its levels come from, the rush's claimed flag is whether a present was paid
/// and its "start=L last-claimed=R" adds the level it started at and the last reward index paid.
void PrintMapEvents(Driver&, const Arguments&)
{
    if (!FeatureManager::Instance())
        return;
    const auto print = [](std::string_view type, int progress, bool claimed, int secondsLeft,
                          std::string_view more = {}) {
        fmt::print("map-event={} progress={} claimed={} seconds-left={}{}\n", type, progress, claimed ? 1 : 0,
                   secondsLeft, more);
    };
    if (const auto challenge = FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>())
        if (const auto data = challenge->InstanceCustomData())
            print(challenge->FeatureType(), data->farthestCompletedLevel, data->rewardClaimed,
                  challenge->SecondsLeft());
    if (const auto hunt = FeatureManager::GetFeatureHandler<events::TreasureHuntManager>())
        if (const auto data = hunt->InstanceCustomData())
        {
            const auto type = hunt->TypeCustomData();
            print(hunt->FeatureType(), data->farthestCompletedLevel, data->rewardClaimed, hunt->SecondsLeft(),
                  fmt::format(" tier={} group={}", type ? type->difficultyTier : 0, type ? type->levelGroup : 0));
        }
    if (const auto rush = FeatureManager::GetFeatureHandler<events::LevelRushManager>(); rush && rush->HasActiveRush())
        print(rush->FeatureType(), rush->Progress(), rush->LatestRewardClaimed() >= 0, rush->SecondsLeft(),
              fmt::format(" start={} last-claimed={}", rush->StartLevel(), rush->LatestRewardClaimed()));
}

constexpr Command commands[] = {
    {"print map-events", PrintMapEvents},
};

} // namespace

std::span<const Command> MapEventCommands()
{
    return commands;
}

} // namespace fizzmere::drive
