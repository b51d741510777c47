/*
 * Presses the cheat buttons of the developer view and compares the inventory before and after. A
 * listener on the inventory notes the tag of each change, which lets a test check both how many
 * changes a press made and what they were tagged with. The listener is added once the view is open
 * and must be removed before the game is torn down.
 */
#include "popups/developer/DeveloperView.h"

#include "foundation/boot/ManagerRepository.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::popups {
namespace {

using player_state::InventoryItem;
using player_state::InventoryManager;

class DeveloperViewTest : public BootedGameTest
{
protected:
    void SetUp() override
    {
        BootGame();
        shown = ui::UIViewManager::Instance()->ShowView<DeveloperView>();
        SettleViews();
        // Subscribed last, so changes made while booting are not recorded. A change without a tag
        // is stored as an empty string, which keeps it in the count and makes the comparison with
        // "cheat" fail.
        token = InventoryManager::Instance()->InventoryChanged.Subscribe(
            [this](const player_state::ItemChangeInfo& change) { tags.push_back(change.productOrCause.value_or("")); });
    }

    void TearDown() override
    {
        // The callback captures this fixture, so it has to go before the base class takes the game
        // down and the fixture ends.
        InventoryManager::Instance()->InventoryChanged.Unsubscribe(token);
        BootedGameTest::TearDown();
    }

    Ref<ui::UIViewStateGeneric<DeveloperView>> shown;
    std::vector<std::string> tags;
    EventToken token;
};

TEST_F(DeveloperViewTest, ALifeButtonRefillsTwiceTheMaximumWhenNoneIsLeftElseSpendsOne)
{
    const auto inventory = InventoryManager::Instance();
    const int maximum = foundation::ManagerRepository::Get<meta::ILivesManager>()->LifeRegenerationMaxCount();
    // The expected 10 below is twice this maximum, so another limit would make that check
    // meaningless.
    ASSERT_EQ(maximum, 5) << "a player who is not logged in";
    inventory->SetAmount(InventoryItem::Life, 0, std::string("test"));
    Tap("DeveloperView/UseLife");
    EXPECT_EQ(inventory->Lives(), 10);
    // With any life left the same button takes one away, here from 3 to 2.
    inventory->SetAmount(InventoryItem::Life, 3, std::string("test"));
    Tap("DeveloperView/UseLife");
    EXPECT_EQ(inventory->Lives(), 2);
}

TEST_F(DeveloperViewTest, ItsGiftsAreTaggedAsCheats)
{
    const auto inventory = InventoryManager::Instance();
    const int coins = inventory->Coins();
    const int wafers = inventory->GetAmount("BonusDrop");
    const auto boosters = inventory->GetAllMetaDataOf<player_state::BoosterMetaData>();
    ASSERT_FALSE(boosters.empty());
    // Runs parallel to the list of boosters: entry i is the amount of booster i before the tap.
    std::vector<int> before;
    for (const Ref<player_state::BoosterMetaData>& booster : boosters)
        before.push_back(inventory->GetAmount(booster->Id()));

    Tap("DeveloperView/Coins");
    Tap("DeveloperView/Wafers");
    Tap("DeveloperView/Boosters");
    EXPECT_EQ(inventory->Coins(), coins + 100);
    EXPECT_EQ(inventory->GetAmount("BonusDrop"), wafers + 15);
    for (std::size_t i = 0; i < boosters.size(); ++i)
        EXPECT_EQ(inventory->GetAmount(boosters[i]->Id()), before[i] + 5) << boosters[i]->Id();
    // One change is expected for the coins, one for the wafers and one for each booster, so three
    // boosters would give five tags. The count is also needed because Each() accepts an empty
    // list.
    EXPECT_EQ(tags.size(), 2 + boosters.size());
    EXPECT_THAT(tags, testing::Each(std::string("cheat")));

    Tap("DeveloperView/Done");
    SettleViews();
    // The state outlives the closing of its view, so the result can still be read here.
    EXPECT_TRUE(shown->ClosedWith(0));
}

} // namespace
} // namespace fizzmere::popups
