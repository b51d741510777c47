#include "ads/rules/RewardedVideoContracts.h"
#include "board/session/GameEventManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "platform/store/StoreStandIn.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/shop/NoAdsPackView.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/shop/ShopViewItem.h"
#include "purchases/vip/VipManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::popups {
namespace {

using ui::UIViewManager;

// Boots on request and not in SetUp, because a test that overrides the configuration has to do so
// before the game starts.
class ShopViewsTest : public BootedGameTest
{
protected:
    void Boot()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
        // Counts the events from here on. The comparison adds 1 for a watched ad and 0 for
        // anything else.
        foundation::ManagerRepository::Get<board::IGameEventManager>()->OnGameEvent.Subscribe(
            [this](const board::GameEvent& event) {
                watchedAds += event.type == board::GameEventType::WatchedAdForReward;
            });
    }

    template <class T>
    Ref<ui::UIViewStateGeneric<T>> Show()
    {
        const auto shown = UIViewManager::Instance()->ShowView<T>();
        SettleViews();
        return shown;
    }

    // Reads what the player sees, which may lag behind the inventory while coins fly.
    std::string Counter() const
    {
        return UIViewManager::Instance()->FindOverlay<CurrencyOverlay>()->coinButton->coins->Text();
    }

    Weak<player_state::InventoryManager> inventory;
    int watchedAds = 0;
};

TEST_F(ShopViewsTest, AWatchedVideoHoldsTheCounterOnlyWhileCoinsFly)
{
    // Neither reward is a coin, so the shop has nothing to fly to the coin counter.
    OverrideConfiguration("ShopConfig", R"({"RewardForWatchingAd": [{"Type": "BoosterBomb", "Amount": 1},
        {"Type": "Life", "Amount": 1}]})");
    Boot();
    const auto shop = Show<ShopView>();
    // A video that was not watched to its end must pay nothing and raise no event.
    shop->View()->VideoCompleted(false);
    EXPECT_EQ(watchedAds, 0);
    shop->View()->VideoCompleted(true);
    EXPECT_EQ(watchedAds, 2) << "one event for each reward";
    inventory->SetAmount("Coin", 33, {});
    Step(3);
    EXPECT_EQ(Counter(), "33") << "nothing flew, so nothing holds the counter";
}

TEST_F(ShopViewsTest, TheWatchAdButtonWaitsForAVideoAndBuysOneCoinWithIt)
{
    Boot();
    inventory->SetAmount("Coin", 10, {});
    const auto presenter = Built<ads::IRewardedVideoPresenter>();
    const auto shop = Show<ShopView>();
    const auto button = shop->View()->Owner()->FindDescendant("WatchAd");
    // A video is not ready at once. The button has to notice when it is, so two more steps pass
    // before its active look is checked.
    ASSERT_TRUE(StepUntil([&] { return presenter->CanShowRewardedVideo("Shop"); }, 5));
    Step(2);
    EXPECT_TRUE(button->FindDescendant("Primary")->IsActiveInHierarchy());
    Tap("ShopView/WatchAd");
    Step();
    // A second tap one step later must neither start another video nor pay twice: the coins go
    // from 10 to 11.
    Tap("ShopView/WatchAd");
    ASSERT_TRUE(StepUntil([&] { return !presenter->IsPlayingVideo(); }, 15));
    StepSeconds(2);
    EXPECT_EQ(inventory->GetAmount("Coin"), 11) << "one coin, once";
    EXPECT_EQ(watchedAds, 1);
}

TEST_F(ShopViewsTest, ClosingTheShopWhileCoinsFlyLetsTheCounterGo)
{
    OverrideConfiguration("ShopConfig", R"({"RewardForWatchingAd": [{"Type": "Coin", "Amount": 3}]})");
    Boot();
    inventory->SetAmount("Coin", 10, {});
    const auto shop = Show<ShopView>();
    shop->View()->VideoCompleted(true);
    // Events are counted per reward, not per coin: three coins in one entry make one event.
    EXPECT_EQ(watchedAds, 1);
    // The inventory moves on to 13 during the flight. After 0.3 seconds the counter still shows
    // 10, which proves that the flight is holding it.
    inventory->SetAmount("Coin", 13, {});
    StepSeconds(0.3f);
    EXPECT_EQ(Counter(), "10");

    // Another view holds the overlay, so that its counter outlives the shop.
    Show<NoMoreLivesView>();
    // Closed in the middle of the flight, the shop never sees it land, so closing has to release
    // the counter.
    shop->View()->Close(0);
    StepSeconds(1);
    EXPECT_EQ(Counter(), "13");
}

TEST_F(ShopViewsTest, APooledClassicShopListsEachPackOnceAndStickersNone)
{
    Boot();
    // The second showing reuses the first view. Its grid must again hold five entries; entries
    // added to the old ones would make ten.
    for (int showing = 0; showing < 2; ++showing)
    {
        const auto shop = Show<ShopViewClassic>();
        const Weak<SceneObject> grid = shop->View()->Owner()->FindDescendant("Grid");
        ASSERT_EQ(grid->ChildCount(), 5) << showing;
        EXPECT_EQ(grid->Children().front()->Name(), "1");
        for (const Weak<SceneObject>& entry : grid->Children())
            EXPECT_FALSE(entry->FindDescendant("BestOffer")->IsActiveSelf());
        // The club is sold to a player who is not a member yet.
        EXPECT_EQ(shop->View()->Owner()->FindDescendant("Vip")->IsActiveSelf(), showing == 0);
        if (showing == 0)
            SaveScreenshot("shop-classic");
        shop->View()->Close(0);
        SettleViews();
        // Bought between the showings, so the club's offer is there in the first round and must be
        // hidden in the second.
        purchases::VipManager::Instance()->UserBoughtVipSubscription();
    }
}

TEST_F(ShopViewsTest, TheNoAdsPackShowsTheStoresPriceAndClosesWithWhetherItWasBought)
{
    Boot();
    auto& store = platform::StoreStandIn::Instance();
    // The result tells the caller whether the pack was bought: 0 for a cancelled purchase, 1 for
    // an approved one. Both close the view.
    for (const auto& [answer, closing] :
         {std::pair{platform::StoreAnswer::Cancel, 0}, {platform::StoreAnswer::Approve, 1}})
    {
        store.answer = answer;
        const auto pack = Show<NoAdsPackView>();
        const auto label = pack->View()->Owner()->FindDescendant("Buy")->GetComponentInChildren<ui::UILabel>();
        EXPECT_EQ(label->Text(), "Remove Ads 2,99 €");
        Tap("NoAdsPackView/Buy");
        ASSERT_TRUE(StepUntil([&] { return pack->HasClosed(); }, 5)) << closing;
        EXPECT_TRUE(pack->ClosedWith(closing));
        SettleViews();
    }
    // Counted over both rounds, so the cancelled one has charged nothing.
    EXPECT_EQ(store.Charged(), 1);
}

} // namespace
} // namespace fizzmere::popups
