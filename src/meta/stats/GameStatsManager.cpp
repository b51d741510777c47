/*
 * Registers the gift counter as a persisted settings part and gives the manager the instance that
 * UserSettingsManager holds.
 */
#include "meta/stats/GameStatsManager.h"

#include "core/types/TypeRegistry.h"
#include "player_state/settings/UserSettingsManager.h"

namespace fizzmere::meta {

using namespace player_state;

void GameStatsManager::RegisterTypes(TypeModule& module)
{
    module.Add<GameStatsManager>("GameStatsManager");
    // "gs" and "fr" are the names used in saved data; with either one changed, existing counts
    // would no longer be found.
    module.Add<PersistableState>("GameStatsManager.PersistableState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"gs", false})
        .Json("fr", &PersistableState::numFreebieUsed);
}

GameStatsManager::GameStatsManager(Ref<IUserSettings> settings)
    : settings(std::move(settings)), state(UserSettingsManager::Get<PersistableState>())
{}

} // namespace fizzmere::meta
