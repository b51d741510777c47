/*
 * Boots the whole game and checks purchases through the services it has built, from the shop call
 * to the saved state. A purchase runs on a fiber while the views are settled and frames stepped;
 * afterwards the tests compare the inventory, the analytics events and what is left in local
 * storage. The catalogue test pins the configured packs and the paying mark, and the last one
 * shows that an item without a store product ends before anything is saved.
 */
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/RiroraVava.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/shop/ShopItem.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProgressView.h"
#include "purchases/store/PurchaseFlow.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

#include <set>

namespace fizzmere::purchases::iap {
namespace {

using foundation::ManagerRepository;
using StoreBoot = BootedGameTest;

TEST_F(StoreBoot, TheCatalogueHoldsTheConfiguredPacksAndThePlayerIsPayingOnceMarked)
{
    BootGame();
    std::vector<std::string> configured;
    // Cuts the prefix off, so the list below can hold the short names of the configuration. The
    // comparison checks their order too.
    for (const Ref<InAppProduct>& product : ManagerRepository::Get<IProducts>()->GetConfigDefinedProducts())
        configured.push_back(product->Identifier().substr(InAppProductVelmoraInfo::IdentifierPrefix().size()));
    EXPECT_THAT(configured, testing::ElementsAre("coinpack1", "coinpack2", "coinpack3", "coinpack4", "coinpack5",
                                                 "newcoinpack2tier5", "specialofferbombs", "adfreeperiodendpack", "vip",
                                                 "ticketsbronze1", "ticketsbronze3", "ticketsbronze6", "ticketssilver1",
                                                 "ticketssilver3", "ticketssilver6", "ticketsgold1", "ticketsgold3",
                                                 "ticketsgold6"));
    EXPECT_TRUE(ManagerRepository::Get<IPurchaseFlowFactory>()->CreatePurchaseFlow());

    EXPECT_FALSE(game::RiroraVava::PlayerState()->IsPayingUser());
    // The mark is set through the purchases' user and read through the player state, so both have
    // to share the same settings.
    Built<IUser>()->MarkAsPayingUser();
    EXPECT_TRUE(game::RiroraVava::PlayerState()->IsPayingUser());
    const auto settings = Built<player_state::IUserSettings>()->UserSettingsToHashTable();
    // Pins the stored form of the mark, both the "iap" entry and its short key. A renamed key
    // would no longer match settings saved earlier.
    EXPECT_EQ(WriteJson(settings.privateSettings->Get("iap")), R"({"pu":true})");
}

/// Puts what reaches the relay among the analytics events, as "relay NAME".
class RelayListener final : public analytics::IExternalAnalyticsListener
{
public:
    explicit RelayListener(Ref<RecordingAnalytics> analytics) : analytics(std::move(analytics)) {}

    void Track(const std::string& eventName, const Any&) override
    {
        // Relayed events go into the same list as the analytics events, so the test can check the
        // order between the two kinds.
        analytics->events.push_back({"relay " + eventName});
    }

    Ref<RecordingAnalytics> analytics;
};

TEST_F(StoreBoot, AFirstPackIsPaidReportedAndGrantedOnce)
{
    BootGame();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    Built<analytics::IExternalAnalytics>()->RegisterListener(New<RelayListener>(analytics));
    const auto inventory = Built<player_state::IInventoryService>();
    // Taken before the purchase, as the check below is on the gain of 100 and not on a fixed
    // total.
    const int coins = inventory->GetAmount("Coin");

    const player_state::ShopItem pack{
        .type = "ShopItemCoinPack1", .iapIdentifier = "coinpack1", .rewards = {{"Coin", 100}}};
    const auto result = New<IShop::Outcome>();
    const auto fiber = New<Fiber>(Built<IShop>()->Purchase(ShopItemConverter::ToPurchase(pack), "Shop", result));
    // The fiber has already run its first step; settling lets the progress view appear while the
    // purchase is still open.
    SettleViews();
    const auto views = ui::UIViewManager::Instance();
    EXPECT_TRUE(views->FindView<ProgressView>()) << "Please wait...";
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    SettleViews();
    EXPECT_FALSE(views->FindView<ProgressView>());

    EXPECT_TRUE(result->value.success);
    EXPECT_EQ(inventory->GetAmount("Coin"), coins + 100);
    // Events outside this set, such as those of the boot, are skipped. The failed and deferred
    // names are in it although they are not expected: if one were sent, it would show up in the
    // list and break the comparison.
    const std::set<std::string> store{"purchaseStarted",        "relay first_purchase",  "purchaseSucceeded",
                                      "unvalidatedTransaction", "relay in_app_purchase", "economyChange",
                                      "shopPurchaseCompleted",  "purchaseFailed",        "purchaseDeferred"};
    std::vector<std::string> reported;
    for (const std::string& name : analytics->Names())
        if (store.contains(name))
            reported.push_back(name);
    // Checks the order and that each event comes once. The first-purchase relay comes ahead of
    // purchaseSucceeded, and the economy change ahead of the shop's completion.
    EXPECT_THAT(reported, testing::ElementsAre("purchaseStarted", "relay first_purchase", "purchaseSucceeded",
                                               "unvalidatedTransaction", "relay in_app_purchase", "economyChange",
                                               "shopPurchaseCompleted"));
    // The shared ids tie the three reports together: the transaction to the coins it granted, and
    // to the purchase that succeeded.
    EXPECT_EQ(analytics->Last("unvalidatedTransaction").Get("EconomyChangeId"),
              analytics->Last("economyChange").Get("EconomyChangeId"));
    EXPECT_EQ(analytics->Last("unvalidatedTransaction").Get("TransactionId"),
              analytics->Last("purchaseSucceeded").Get("TransactionId"));
    // Two empty ids would be equal as well, so the comparison above needs this check beside it.
    EXPECT_NE(analytics->Last("unvalidatedTransaction").Get("TransactionId").ToString(), "");
    EXPECT_EQ(analytics->Last("economyChange").Get("CurrencyType").ToString(), "IAP");
    EXPECT_TRUE(Built<IUser>()->IsPayingUser());

    // Fresh objects over the same keys read what was really saved, not what the services hold in
    // memory. Both lists have to be empty, or a granted purchase would be left behind as
    // unfinished.
    const auto pending = New<runtime::LocalStorageJSONObject<SerializablePurchases>>(
        New<runtime::PlayerPrefsSignedString>("VelmoraModules.Purchasing", "PendingIAPPurchasesV2"));
    const auto active = New<runtime::LocalStorageJSONObject<CurrentActivePurchases>>(
        New<runtime::PlayerPrefsSignedString>("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases"));
    EXPECT_TRUE(pending->Load().iapPurchases.empty());
    EXPECT_TRUE(active->Load().purchases.empty());
}

TEST_F(StoreBoot, AProductThatTheCatalogueLacksShowsADashAndIsNeverAsked)
{
    BootGame();
    const auto products = ManagerRepository::Get<IProducts>();
    const player_state::ShopItem listed{.type = "A", .iapIdentifier = "coinpack1", .rewards = {{"Coin", 100}}};
    const player_state::ShopItem unlisted{.type = "B", .iapIdentifier = "retiredcoinpack"};
    // The store answers some frames after the boot. Without this wait the price of the listed item
    // would depend on how far the store had got.
    ASSERT_TRUE(StepUntil([&] { return products->HasStoreReadyProducts(); }));
    EXPECT_NE(listed.FormattedPricePreferIAP(products), "-");
    EXPECT_EQ(unlisted.FormattedPricePreferIAP(products), "-");

    const auto result = New<IShop::Outcome>();
    // Runs to its end without an answer from the store: the product is unknown to the catalogue,
    // so the outcome is a plain failure.
    RunToEnd(Built<IShop>()->Purchase(ShopItemConverter::ToPurchase(unlisted), "Shop", result));
    EXPECT_FALSE(result->value.success);
    const auto pending = New<runtime::LocalStorageJSONObject<SerializablePurchases>>(
        New<runtime::PlayerPrefsSignedString>("VelmoraModules.Purchasing", "PendingIAPPurchasesV2"));
    // Stronger than an empty list: the entry was never written, so the purchase ended before it
    // was recorded as pending.
    EXPECT_FALSE(pending->Exists());
}

} // namespace
} // namespace fizzmere::purchases::iap
