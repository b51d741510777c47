#include "board/rules/components/Colorable.h"
#include "board_view/effects/BonusDropCollectedEffect.h"
#include "board_view/effects/EffectPool.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

namespace fizzmere::meta {
namespace {

using player_state::InventoryItem;

struct BonusDrops : BootedGameTest
{
    BonusDrops()
    {
        OverrideConfiguration("BonusDropConfig", R"({"PresentsSpawnIntervalInMoves": 10, "PresentsRequiredForBonus": 10,
            "RewardPool": [{"Type": "BoosterBomb", "Amount": 2}, {"Type": "Coin", "Amount": 7}]})");
        BootGame();
        drops = foundation::ManagerRepository::Get<BonusDropManager>();
    }

    void Collect(int count)
    {
        while (count-- > 0)
            drops->CollectDrop();
    }

    Ref<BonusDropManager> drops;
};

TEST_F(BonusDrops, MovesBringDropsAndDropsBuyAnUnlockedPrize)
{
    for (int move = 0; move < 10; ++move)
    {
        EXPECT_FALSE(drops->CanSpawnItem());
        drops->MarkMove();
    }
    EXPECT_TRUE(drops->CanSpawnItem());

    const auto isLocked = [](const std::string& item) { return item != "Coin"; };
    Collect(9);
    EXPECT_FALSE(drops->ClaimPrize(isLocked));
    Collect(3);
    EXPECT_FALSE(drops->CanSpawnItem());

    const int coins = player_state::InventoryManager::Instance()->Coins();
    EXPECT_TRUE(drops->ClaimPrize(isLocked));
    EXPECT_EQ(player_state::InventoryManager::Instance()->Coins(), coins + 7);
    EXPECT_EQ(drops->DropsCollected(), 2);
}

TEST_F(BonusDrops, TwoDropsShowOneRevealWhichATapEndsEvenWhileTimeStandsStill)
{
    using namespace board_view;
    Collect(3);
    const auto spawn = [] {
        return EffectPool::Instance()->SpawnEffect("BonusDropCollectedEffect", {}, 0,
                                                   {board::Colorable::ColorType::Purple, Any(Vector3(50, 50, 0))});
    };
    const auto reveal = Cast<BonusDropCollectedEffect>(spawn());
    spawn();
    Step(10);
    EXPECT_EQ(EffectPool::Instance()->RunningEffects().size(), 1u);
    EXPECT_EQ(reveal->counter->Text(), "3/10");

    reveal->Owner()->SendMessage("TapAreaClicked");
    Step(1, 0);
    EXPECT_TRUE(EffectPool::Instance()->RunningEffects().empty());
}

} // namespace
} // namespace fizzmere::meta
