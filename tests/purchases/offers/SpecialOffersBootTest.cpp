/*
 * Boots the game and checks on the objects it built that the offers module is connected: its
 * handler is registered as a feature, its item consumer can be found and its settings are loaded.
 */
#include "liveops/features/IFeatureManager.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/offers/OfferActivation.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "runtime/configuration/ConfigGetter.h"
#include "tests/support/BootedGameTest.h"

#include <algorithm>

namespace fizzmere::purchases::offers {
namespace {

using SpecialOffersBoot = BootedGameTest;

TEST_F(SpecialOffersBoot, TheGameRunsOffersAsAFeatureWithTheSampleSettings)
{
    BootGame();
    const auto handler = Built<ISpecialOffersHandler>();
    EXPECT_EQ(handler->FeatureType(), "special-offer");
    const auto handlers = Built<liveops::IFeatureManager>()->GetAllFeatureHandlers();
    // Compares references, so the manager must hold the very handler that the boot hands out; a
    // second one of the same type would not do.
    EXPECT_TRUE(std::ranges::any_of(handlers, [&](const auto& registered) { return registered == handler; }));
    EXPECT_TRUE(Built<IGameItemConsumerRegistry>()->TryGetConsumer("special-offer"));
    EXPECT_FALSE(Built<ISpecialOfferSelector>()->GetOffer({})) << "the built-in schedule has no offers";

    const auto config = Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<SpecialOffersConfig>()->Get();
    EXPECT_EQ(config->globalCooldown, 600);
    EXPECT_EQ(config->minimumLevel, 3);
    ASSERT_TRUE(config->featureNotificationSettings);
    EXPECT_TRUE(config->featureNotificationSettings->notificationsEnabled);
}

} // namespace
} // namespace fizzmere::purchases::offers
