#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/RiroraVava.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/PurchaseFlow.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::purchases::iap {
namespace {

using foundation::ManagerRepository;
using StoreBoot = BootedGameTest;

TEST_F(StoreBoot, TheCatalogueHoldsTheConfiguredPacksAndThePlayerIsPayingOnceMarked)
{
    BootGame();
    std::vector<std::string> configured;
    for (const Ref<InAppProduct>& product : ManagerRepository::Get<IProducts>()->GetConfigDefinedProducts())
        configured.push_back(product->Identifier().substr(InAppProductVelmoraInfo::IdentifierPrefix().size()));
    EXPECT_THAT(configured, testing::ElementsAre("coinpack1", "coinpack2", "coinpack3", "coinpack4", "coinpack5",
                                                 "newcoinpack2tier5"));
    EXPECT_TRUE(ManagerRepository::Get<IPurchaseFlowFactory>()->CreatePurchaseFlow());

    EXPECT_FALSE(game::RiroraVava::PlayerState()->IsPayingUser());
    Built<IUser>()->MarkAsPayingUser();
    EXPECT_TRUE(game::RiroraVava::PlayerState()->IsPayingUser());
    const auto settings = Built<player_state::IUserSettings>()->UserSettingsToHashTable();
    EXPECT_EQ(WriteJson(settings.privateSettings->Get("iap")), R"({"pu":true})");
}

} // namespace
} // namespace fizzmere::purchases::iap
