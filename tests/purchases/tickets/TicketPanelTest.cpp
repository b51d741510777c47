/*
 * Creates ticket panels in a booted game and checks how their rank groups get their numbers and
 * where flying rewards are sent. Tests write ticket amounts to the shared inventory, build a panel
 * from a Tournament layout, and read the group labels back after letting frames pass. The label
 * tests call Init with a rank before they read a number, while the lookup test needs no Init.
 */
#include "purchases/tickets/TicketPanel.h"

#include "engine/resources/Resources.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::purchases {
namespace {

using events::TournamentRank;
using player_state::InventoryItem;

class TicketPanelTest : public BootedGameTest
{
protected:
    TicketPanelTest()
    {
        BootGame();
        inventory = player_state::InventoryManager::Instance();
    }

    static Weak<TicketPanel> Make(std::string_view layout)
    {
        return Instantiate(Resources::Require<SceneObject>(fmt::format("Tournament/{}", layout)))
            ->GetComponent<TicketPanel>();
    }

    static std::string Text(const TicketPanel& panel, TournamentRank rank)
    {
        return panel.GetGroup(rank)->amount->Text();
    }

    Weak<player_state::InventoryManager> inventory;
};

TEST_F(TicketPanelTest, TheOneGroupLayoutShowsItsRankInTheBronzePlace)
{
    // The two amounts differ, so the 4 read from the bronze place must be the silver count.
    inventory->SetAmount("TicketSilver", 4, {});
    inventory->SetAmount("TicketBronze", 9, {});
    const auto panel = Make("TicketPanelSingle");
    panel->Init(TournamentRank::Silver);
    EXPECT_EQ(Text(*panel, TournamentRank::Bronze), "4");
    const Vector3 bronzeIcon = panel->GetGroup(TournamentRank::Bronze)->icon->Owner()->Position();
    // With one group to show, ranks that have no place of their own fall back to its icon, Gold
    // included.
    for (const TournamentRank rank : {TournamentRank::Bronze, TournamentRank::Silver, TournamentRank::Gold})
        EXPECT_EQ(panel->GetTicketPositionForRank(rank), bronzeIcon);

    inventory->SetAmount("TicketSilver", 5, {});
    Step(1);
    EXPECT_EQ(Text(*panel, TournamentRank::Bronze), "5") << "it follows the inventory every frame";
}

TEST_F(TicketPanelTest, FrozenLabelsKeepWhatWasWrittenUntilListenersComeBack)
{
    inventory->SetAmount("TicketBronze", 4, {});
    inventory->SetAmount("TicketGold", 7, {});
    const auto panel = Make("TicketPanel");
    panel->Init(TournamentRank::Bronze);
    EXPECT_EQ(Text(*panel, TournamentRank::Gold), "7");

    panel->IncreaseAmountForType(TournamentRank::Bronze);
    // This writes the inventory counts less the amounts given: gold 7 - 2 = 5, and bronze back to
    // 4, so the increase made just before leaves no trace. From here the labels ignore the
    // inventory, and the 9 set next stays hidden.
    panel->UpdateAllAmounts({{TournamentRank::Gold, 2}});
    inventory->SetAmount("TicketBronze", 9, {});
    Step(2);
    EXPECT_EQ(Text(*panel, TournamentRank::Bronze), "4") << "the counts of every rank, less the uncelebrated ones";
    EXPECT_EQ(Text(*panel, TournamentRank::Gold), "5");
    // The step of one starts from the 4 on the label, not from the 9 in the inventory.
    panel->IncreaseAmountForType(TournamentRank::Bronze);
    EXPECT_EQ(Text(*panel, TournamentRank::Bronze), "5");

    panel->ReEnableInventoryListeners();
    Step(1);
    EXPECT_EQ(Text(*panel, TournamentRank::Bronze), "9");
    EXPECT_EQ(Text(*panel, TournamentRank::Gold), "7");
}

TEST_F(TicketPanelTest, RewardsFlyToTheGroupOfTheirTicketOnly)
{
    const auto panel = Make("TicketPanel");
    EXPECT_EQ(panel->TryGetTransformTarget(InventoryItem::TicketSilver),
              panel->GetGroup(TournamentRank::Silver)->icon->Owner());
    EXPECT_EQ(panel->TryGetAmountLabel(InventoryItem::TicketGold), panel->GetGroup(TournamentRank::Gold)->amount);
    // Items that are not tickets give an empty result, so a caller has to test it before use.
    EXPECT_FALSE(panel->TryGetAmountLabel(InventoryItem::Coin));
    EXPECT_FALSE(panel->TryGetTransformTarget(InventoryItem::TournamentLife));
    EXPECT_EQ(panel->GetGroup(TournamentRank::None), nullptr);
    EXPECT_EQ(panel->GetTicketPositionForRank(TournamentRank::None), Vector3(0));
}

} // namespace
} // namespace fizzmere::purchases
