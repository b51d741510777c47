/*
 * Feeds a made-up hot streak to the feature manager as if the server had sent it, then starts it
 * through its handler.
 */
#include "tests/support/HotStreaks.h"

#include "core/json/JsonTree.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"

namespace fizzmere {

void StartExtraMovesHotStreak(int tiers)
{
    const auto features = liveops::FeatureManager::Instance();
    // The time is set before the feature arrives: at 1000 the streak is 100 seconds old, and it
    // runs until 900 + 86400 = 87300.
    features->ServerTimeUpdated(1000);
    auto feature = New<liveops::FeatureData>();
    feature->id = "hot-streak-1";
    feature->type = "hot-streak";
    feature->startUnixTime = 900;
    feature->maxDuration = 86400;
    feature->metaVersion = 2;
    auto list = New<JsonList>();
    // Tier 3, for example, needs 6 wins and gives 4 moves.
    for (int tier = 1; tier <= tiers; ++tier)
        list->Add(Any(JsonMap::Of({{"RequiredWins", 2 * tier}, {"LifeSaverExtraMoves", tier + 1}})));
    feature->metaData = JsonMap::Of({{"HotStreakType", "ExtraMoves"}, {"Tiers", Any(list)}});
    liveops::SynchronizationData data;
    data.cloudAvailableFeatures = {feature};
    features->OnReceiveFeaturesFromServer(data);
    // The handler can start the streak only once the manager has received it.
    liveops::FeatureManager::GetFeatureHandler<liveops::hot_streak::HotStreakManager>()->ActivateHotStreak(false);
}

} // namespace fizzmere
