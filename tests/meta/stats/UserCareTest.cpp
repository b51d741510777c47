/*
 * Checks that what a player spends while an item is under care is counted, and given back by the
 * manager of the next start if the session before it crashed. The fixture stocks the inventory and
 * then listens for changes whose cause is the restore. The counts live in the player preferences,
 * which is how a manager made by StartAgain finds what the earlier one counted.
 */
#include "meta/stats/UserCareManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::meta {
namespace {

using player_state::InventoryItem;
using runtime::VelmoraPlayerPrefs;

class UserCareTest : public BootedGameTest
{
protected:
    UserCareTest()
    {
        BootGame();
        inventory = Built<player_state::IInventoryManager>();
        inventory->Add(InventoryItem::Coin, 500, "test");
        inventory->Add(InventoryItem::BoosterBomb, 3, "test");
        // Filtered by cause, because the tests' own additions and purchases come through the same
        // event.
        inventory->InventoryChanged.Subscribe([this](const player_state::ItemChangeInfo& change) {
            if (change.productOrCause == "UserCareRestore")
                restored.emplace_back(change.item, change.changeByAmount);
        });
    }

    /// The manager of the next start.
    Ref<UserCareManager> StartAgain(bool crashed) { return UserCareManager::CreateInstance(inventory, crashed); }

    // The key is a fixed prefix with the item's name behind it, such as
    // "UserCareManagerItemUsedCoin".
    static int Counted(std::string_view item)
    {
        return VelmoraPlayerPrefs::GetInt("UserCareManagerItemUsed" + std::string(item));
    }

    Ref<player_state::IInventoryManager> inventory;
    std::vector<std::pair<std::string, int>> restored;
};

TEST_F(UserCareTest, AfterACrashWhatWasSpentInCareComesBackOnce)
{
    const auto care = UserCareManager::Instance();
    care->StartCare(InventoryItem::Coin);
    care->StartBoosterCare();
    inventory->Consume(InventoryItem::Coin, 120, "Continue");
    inventory->Consume(InventoryItem::BoosterBomb, 1, "LevelStart");
    care->StopCare(InventoryItem::Coin);
    care->StopBoosterCare();
    // Spent after the care has stopped, so the count stays at 120 and does not become 150.
    inventory->Consume(InventoryItem::Coin, 30, "Elsewhere");
    EXPECT_EQ(Counted("Coin"), 120);

    const auto next = StartAgain(true);
    EXPECT_TRUE(next->CrashedInLastSession());
    // The amounts come back as gains, one change for each item.
    EXPECT_EQ(restored, (std::vector<std::pair<std::string, int>>{{"Coin", 120}, {"BoosterBomb", 1}}));
    EXPECT_EQ(Counted("Coin"), 0);
    EXPECT_EQ(Counted("BoosterBomb"), 0);

    next->ResetCrashCheck();
    EXPECT_FALSE(next->CrashedInLastSession());
    // The first restore has set the counts back to 0, so a second start after a crash has nothing
    // to give and the list stays at two entries.
    StartAgain(true);
    EXPECT_EQ(restored.size(), 2u);
}

TEST_F(UserCareTest, WithoutACrashOrWithoutCountsNothingIsGiven)
{
    UserCareManager::Instance()->StartCare(InventoryItem::Coin);
    inventory->Consume(InventoryItem::Coin, 50, "Continue");
    // A start without a crash discards the 50 coins counted so far. The start after it is told of
    // a crash but finds no counts, and so does not report one.
    EXPECT_FALSE(StartAgain(false)->CrashedInLastSession());
    EXPECT_EQ(Counted("Coin"), 0);
    EXPECT_FALSE(StartAgain(true)->CrashedInLastSession());
    EXPECT_TRUE(restored.empty());
}

TEST_F(UserCareTest, CareIsASetAndCountsOnlyDecreases)
{
    const auto care = UserCareManager::Instance();
    care->StartCare(InventoryItem::Coin);
    care->StartCare(InventoryItem::Coin);
    inventory->Consume(InventoryItem::Coin, 10, "Continue");
    // Getting 10 coins back does not lower the count of what was spent.
    inventory->Add(InventoryItem::Coin, 10, "Refund");
    EXPECT_EQ(Counted("Coin"), 10);

    // One stop ends the care although it was started twice; the starts do not nest. For the same
    // reason the first 10 coins were counted as 10 and not as 20.
    care->StopCare(InventoryItem::Coin);
    inventory->Consume(InventoryItem::Coin, 10, "Continue");
    EXPECT_EQ(Counted("Coin"), 10);
}

} // namespace
} // namespace fizzmere::meta
