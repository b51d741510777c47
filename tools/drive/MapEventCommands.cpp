#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "liveops/features/FeatureManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using liveops::FeatureManager;

/// "map-event=TYPE progress=P claimed=0|1 seconds-left=S", one line for each map event with an active instance.
void PrintMapEvents(Driver&, const Arguments&)
{
    if (!FeatureManager::Instance())
        return;
    const auto print = [](std::string_view type, int progress, bool claimed, int secondsLeft) {
        fmt::print("map-event={} progress={} claimed={} seconds-left={}\n", type, progress, claimed ? 1 : 0,
                   secondsLeft);
    };
    if (const auto challenge = FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>())
        if (const auto data = challenge->InstanceCustomData())
            print(challenge->FeatureType(), data->farthestCompletedLevel, data->rewardClaimed,
                  challenge->SecondsLeft());
    // TODO(treasure-hunt): print the hunt's progress.
    // TODO(level-rush): print the rush's progress.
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
