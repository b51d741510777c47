/*
 * Looks up a feature's unlock level in that feature's own configuration section. The configuration
 * is fetched on each call and nothing is kept here.
 */
#include "map/elements/GameFeaturesManager.h"

#include "events/tournament/TournamentConfig.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/daily_quests/DailyQuestConfig.h"
#include "purchases/vip/VipProgramConfig.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::map {

int GameFeaturesManager::GetUnlockLevelForGameFeature(FeatureType feature)
{
    constexpr int DailyQuestsDelay = 2;
    const auto configuration = foundation::ManagerRepository::Get<runtime::IConfigurationGetterFactory>();
    switch (feature)
    {
    case FeatureType::DailyQuests:
        // Daily quests appear two levels after the configured one: a setting of 10 gives 12.
        return configuration->GetConfiguration<meta::DailyQuestConfig>()->Get()->levelRequiredForDailyQuests +
               DailyQuestsDelay;
    case FeatureType::Vip:
        return configuration->GetConfiguration<purchases::VipProgramConfig>()->Get()->levelRequiredForVip;
    case FeatureType::Tournament:
        return configuration->GetConfiguration<events::TournamentConfig>()->Get()->levelNrRequiredForTournament;
    case FeatureType::None: break;
    }
    // Reached by None, and by an enumerator added without a case; 0 is below any level numbered
    // from 1.
    return 0;
}

} // namespace fizzmere::map
