#include "liveops/ab_tests/RegisterAbTestTypes.h"

#include "analytics/client/EventContract.h"
#include "core/types/TypeRegistry.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/LevelRushRewardsTest.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "liveops/ab_tests/StoreBundlesTest.h"

namespace fizzmere::liveops::ab_tests {

void RegisterAbTestTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Game();
    RegisterAbTestModels(module);
    RegisterPersistenceTypes(module);
    RegisterAnalyticsEvents(module);
    module.Add<AbTestMetaData>("VelmoraModules.AbTesting.Handling.AbTestMetaData");

    // The names of the listeners are their text form.
    const std::string prefix = "Fizzmere.AbTest.";
    module.Add<LevelRushRewardsTestMetaData>(prefix + "LevelRushRewardsTestMetaData")
        .Base<AbTestMetaData>()
        .Json("Rewards", &LevelRushRewardsTestMetaData::levelRushRewards);
    module.Add<LevelRushRewardsAbTestListener>(prefix + "LevelRushRewardsAbTestListener");
    module.Add<StoreBundlesListener>(prefix + "StoreBundlesListener");
    module.Add<ShopCoinPacksListener>(prefix + "ShopCoinPacksListener");
    module.Add<MoreOffersButtonClickedEvent>(prefix + "MoreOffersButtonClickedEvent")
        .Base<EventBase>()
        .Attributes(analytics::EventAttribute{"moreOffersButtonClicked"});
}

} // namespace fizzmere::liveops::ab_tests
