/*
 * Exercises the player's inventory in a booted game: changing amounts, regeneration over time,
 * unlimited items and merging with a cloud copy. The fixture writes change events, saves and
 * external tracking into one list, so that their order can be checked, and records analytics
 * events separately. The merge test needs no game and works on bare inventory states.
 */
#include "analytics/external/ExternalAnalytics.h"
#include "core/Error.h"
#include "engine/time/Time.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/inventory/UnlimitedItemsService.h"
#include "player_state/settings/IUserSettings.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingAnalytics.h"

#include <fmt/format.h>

namespace fizzmere::player_state {
namespace {

using testing::ElementsAre;

class InventoryTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        BootGame();
        inventory = Built<IInventoryService>();
        // Set before anything is subscribed, so these 80 coins leave no entry in the log or the
        // analytics.
        inventory->Set("Coin", 80, std::nullopt);

        analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
        InventoryManager::Instance()->InventoryChanged.Subscribe([this](const ItemChangeInfo& info) {
            // Written as item, change and cause, with "-" for no cause: taking 50 coins for
            // "Continue" gives "Coin -50 Continue".
            happened.push_back(
                fmt::format("{} {} {}", info.item, info.changeByAmount, info.productOrCause.value_or("-")));
        });
        Built<IUserSettings>()->SettingsSaved.Subscribe([this] { happened.push_back("saved"); });
    }

    Ref<IInventoryService> inventory;
    Ref<RecordingAnalytics> analytics;
    std::vector<std::string> happened;
};

TEST_F(InventoryTest, AChangeIsLoggedThenRaisedThenSaved)
{
    struct Listener : analytics::IExternalAnalyticsListener
    {
        explicit Listener(std::vector<std::string>& log) : log(log) {}
        void Track(const std::string& name, const Any& value) override { log.push_back(name + " " + value.ToString()); }
        std::vector<std::string>& log;
    };
    Built<analytics::IExternalAnalytics>()->RegisterListener(New<Listener>(happened));

    inventory->Consume("Coin", 50, "Continue");
    EXPECT_THAT(happened, ElementsAre("coins_used -50", "Coin -50 Continue", "saved"));
    EXPECT_EQ(analytics->Last("coinsUsed").Get("AmountUsed"), Any(50));
    // TotalAmount is what remains after the change: 80 - 50 = 30.
    EXPECT_EQ(analytics->Last("coinsUsed").Get("TotalAmount"), Any(30));
    EXPECT_EQ(analytics->Last("coinsUsed").Get("UserLives"), Any(inventory->GetAmount("Life")));

    inventory->Add("BoosterBomb", 2, "");
    // Of the three adds around this line only one reaches analytics as "itemsReceived". An add
    // without a cause sends no event.
    inventory->Add("BoosterBomb", 2, std::nullopt);
    inventory->Add("BoosterBomb", 0, "Gift");
    inventory->Consume("BoosterBomb", 1, "Level");
    inventory->Set("Coin", 500, "Cheat");
    EXPECT_THAT(analytics->Names(), ElementsAre("coinsUsed", "itemsReceived", "itemsUsed", "coinsReceived"));
    EXPECT_EQ(analytics->Last("itemsUsed").Get("ItemType"), Any("BoosterBomb"));
    // Set reports the new amount, 500, and not the difference of 470 from the 30 coins held
    // before.
    EXPECT_EQ(analytics->Last("coinsReceived").Get("AmountReceived"), Any(500));
}

TEST_F(InventoryTest, WhatIsRefusedLeavesNoTrace)
{
    EXPECT_THROW(inventory->Add("Coin", -1, "x"), Error);
    // A negative add throws, but taking 81 of 80 coins or adding an unknown item is ignored
    // silently. None of them raises an event or saves.
    inventory->Consume("Coin", 81, "x");
    inventory->Add("Unicorn", 1, "x");
    EXPECT_EQ(inventory->GetAmount("Coin"), 80);
    EXPECT_THAT(happened, ElementsAre());

    // 80 + INT_MAX doesn't fit in an int, so the amount stops at INT_MAX.
    inventory->Add("Coin", INT_MAX, "x");
    EXPECT_EQ(inventory->GetAmount("Coin"), INT_MAX);
}

TEST_F(InventoryTest, ConsumingANegativeAmountGrantsIt)
{
    // Taking -5 behaves as adding 5: the balance goes from 80 to 85, and the event is
    // "coinsReceived" rather than "coinsUsed".
    inventory->Consume("Coin", -5, "Refund");
    EXPECT_EQ(inventory->GetAmount("Coin"), 85);
    EXPECT_THAT(happened, ElementsAre("Coin 5 Refund", "saved"));
    EXPECT_EQ(analytics->Last("coinsReceived").Get("AmountReceived"), Any(5));

    // The positive counterpart of INT_MIN is one more than INT_MAX, so simply negating it would
    // overflow.
    inventory->Consume("Unicorn", INT_MIN, "x");
    EXPECT_EQ(inventory->GetAmount("Unicorn"), INT_MAX) << "no definitions check, and the amount stays in range";
}

TEST_F(InventoryTest, MergedAmountsAreAnnouncedEvenAfterALocalChange)
{
    // Written straight into the state, as a merge would, so the inventory raises nothing for it
    // yet.
    Built<IUserSettings>()->GetSettings<InventoryState>()->Set("Coin", 170);
    inventory->Add("BonusDrop", 1, std::nullopt);
    Built<IUserSettings>()->SettingsSynced.Raise();
    // The second sync finds nothing new and adds no entry. The first announced the coins with
    // their merged amount, 170, and left out BonusDrop, which had already been announced.
    Built<IUserSettings>()->SettingsSynced.Raise();
    EXPECT_THAT(happened, ElementsAre("BonusDrop 1 -", "saved", "Coin 170 merge"));
    EXPECT_THAT(analytics->Names(), ElementsAre());
}

TEST_F(InventoryTest, RegenerationCatchesUpToTheMaximum)
{
    const auto regeneration = Built<IRegenerationItemService>();
    EXPECT_THROW(regeneration->Register("TicketGold", 5, TimeSpan::FromSeconds(0.5)), Error);
    EXPECT_THROW(regeneration->Register("TicketGold", 0, TimeSpan::FromSeconds(1)), Error);
    EXPECT_THROW(regeneration->Register("Unicorn", 5, TimeSpan::FromSeconds(1)), Error);
    // The item isn't registered yet, so there is no maximum to change.
    EXPECT_THROW(regeneration->SetMaxItems("TicketGold", 1), Error);
    regeneration->Register("TicketGold", 5, TimeSpan::FromSeconds(100));
    EXPECT_THROW(regeneration->Register("TicketGold", 5, TimeSpan::FromSeconds(1)), RegenerationDuplicatedException);

    inventory->Add("TicketGold", 1, std::nullopt);
    // Shortens only the current wait. After 30 seconds, 10 have paid for one item and 20 count
    // towards the next at the normal 100, which leaves 80.
    regeneration->OverrideDuration("TicketGold", 10);
    Time::Skip(30);
    Step();
    EXPECT_EQ(inventory->GetAmount("TicketGold"), 2);
    EXPECT_NEAR(regeneration->GetTimeLeft("TicketGold").TotalSeconds(), 80, 1);

    // Time enough for 1000 items, but the count stops at the maximum of 5, and a full item has no
    // time left to wait.
    Time::Skip(100'000);
    Step();
    EXPECT_EQ(inventory->GetAmount("TicketGold"), 5);
    EXPECT_EQ(regeneration->GetTimeLeft("TicketGold"), TimeSpan());
    inventory->Consume("TicketGold", 1, std::nullopt);
    // The wait starts afresh at the full 100 seconds when the amount drops below the maximum. Time
    // spent at the maximum isn't carried over.
    EXPECT_EQ(regeneration->GetTimeLeft("TicketGold").TotalSeconds(), 100);
}

TEST_F(InventoryTest, UnlimitedTimeMustBeValid)
{
    EXPECT_THROW(Built<IUnlimitedItemsService>()->Add("BoosterBomb", TimeSpan::FromSeconds(-1)), Error);
    EXPECT_THROW(Built<IUnlimitedItemsService>()->Add("Unicorn", TimeSpan::FromSeconds(1)), Error);
    Built<IUnlimitedItemsService>()->Add("BoosterBomb", TimeSpan::FromSeconds(9.9));
    // The time left is given in whole seconds, rounded down, so 9.9 reads as 9.
    EXPECT_EQ(Built<IUnlimitedItems>()->GetTimeLeftInSeconds(InventoryItem::BoosterBomb), 9);
}

TEST(InventoryMerge, AppliesTheLocalChangeToTheCloudsAmount)
{
    struct Case
    {
        std::string item;
        int local;
        std::optional<int> last;
        int newest, merged;
    };
    // The result is the cloud's amount plus the local change since the last copy: 150 + (120 -
    // 100) = 170. Without a last copy the cloud's 150 is taken as it is. Life ends at the cloud's
    // 5, not at 5 + (3 - 5) = 3. The sum is kept in range: 20 + (10 - 100) = -70 becomes 0, and an
    // overflow becomes INT_MAX.
    for (const Case& c : {Case{"Coin", 120, 100, 150, 170}, Case{"Coin", 120, {}, 150, 150}, Case{"Life", 3, 5, 5, 5},
                          Case{"Coin", 10, 100, 20, 0}, Case{"Coin", INT_MAX, 0, INT_MAX, INT_MAX}})
    {
        const auto local = New<InventoryState>(), last = New<InventoryState>(), newest = New<InventoryState>();
        // OnlyHere is missing from the cloud's state, and the merge must leave it alone.
        local->items = {{c.item, c.local}, {"OnlyHere", 4}};
        last->Set(c.item, c.last.value_or(0));
        newest->Set(c.item, c.newest);
        local->MergeFromOther(*newest, c.last ? last.Get() : nullptr);
        EXPECT_EQ(local->Get(c.item), c.merged) << c.item << " " << c.local;
        EXPECT_EQ(local->Get("OnlyHere"), 4);
    }
}

} // namespace
} // namespace fizzmere::player_state
