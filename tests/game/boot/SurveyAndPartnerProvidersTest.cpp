/*
 * Runs the survey and partner gift providers against a booted game and checks who hands out the
 * items. The survey provider returns a routine that stays suspended while its reward view is open,
 * and the coins arrive when the view's button is tapped. The partner provider changes the
 * inventory directly in GiveRewards, while ShowGiftView only presents the same list.
 */
#include "engine/scene/Scene.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/providers/SurveyManagerProvider.h"
#include "game/boot/providers/XperiaClubProvider.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/SurveyRewardView.h"
#include "popups/rewards/XperiaGiftView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {
namespace {

using player_state::InventoryManager;
using player_state::ItemAmount;
using testing::ElementsAre;

class SurveyAndPartnerProvidersTest : public BootedGameTest
{
protected:
    void SetUp() override { BootGame(); }
};

TEST_F(SurveyAndPartnerProvidersTest, ASurveyRewardWithoutItemsShowsNothing)
{
    using liveops::surveys::SurveyRewardData;
    const auto provider = New<SurveyManagerProvider>();
    // Covers both ways of having nothing to give: no reward at all, and a reward with a title but
    // an empty item list.
    for (const std::optional<SurveyRewardData>& reward :
         {std::optional<SurveyRewardData>(), std::optional(SurveyRewardData{"Thanks", {}})})
    {
        EXPECT_EQ(RunToEnd(provider->ShowRewards(reward)), 0);
        EXPECT_FALSE(Scene::FindComponent<popups::SurveyRewardView>());
    }
}

TEST_F(SurveyAndPartnerProvidersTest, ASurveyRewardWaitsForItsViewWhichGrantsTheItems)
{
    const auto provider = New<SurveyManagerProvider>();
    const int coins = InventoryManager::Instance()->Coins();
    // The fiber keeps the routine alive across engine steps, so the test can look at it while the
    // view is open and again after the claim. With a starting amount of c coins, it must still be
    // c before the tap and c + 100 after it.
    const auto fiber = New<Fiber>(provider->ShowRewards(liveops::surveys::SurveyRewardData{"Thanks", {{"Coin", 100}}}));
    SettleViews();
    ASSERT_TRUE(Scene::FindComponent<popups::SurveyRewardView>());
    EXPECT_FALSE(fiber->IsTerminated());
    EXPECT_EQ(InventoryManager::Instance()->Coins(), coins) << "the provider grants nothing itself";
    Tap("SurveyRewardView/Claim");
    EXPECT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_EQ(InventoryManager::Instance()->Coins(), coins + 100);
}

TEST_F(SurveyAndPartnerProvidersTest, ThePartnerGiftIsThreeMagicThenThreeYarnEachTimeItIsGiven)
{
    const auto provider = New<XperiaClubProvider>(Built<ui::UIViewManager>(), InventoryManager::Instance().Lock());
    std::vector<std::string> changes;
    [[maybe_unused]] const EventToken token = InventoryManager::Instance()->InventoryChanged.Subscribe(
        [&changes](const player_state::ItemChangeInfo& change) {
            // Flattens each change into item, amount and cause, so one comparison checks the order
            // as well as the values. A change without a cause would end in a blank.
            changes.push_back(change.item + " " + std::to_string(change.changeByAmount) + " " +
                              change.productOrCause.value_or(""));
        });
    provider->GiveRewards();
    EXPECT_THAT(changes, ElementsAre("BoosterMagic 3 xperiaClub", "BoosterClear3Rows 3 xperiaClub"));
    // Each call makes two changes, so a second one brings the list to four.
    provider->GiveRewards();
    EXPECT_EQ(changes.size(), 4u) << "the popup, not the provider, keeps the gift to once";

    const Ref<ui::UIViewState> shown = provider->ShowGiftView();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->HasClosed());
    ASSERT_TRUE(Is<popups::XperiaGiftView>(shown->View()));
    // The view gets the rewards as its first parameter, and they must equal what GiveRewards hands
    // out, or the player would be shown a different gift.
    EXPECT_EQ(shown->View()->Parameter(0).Get<std::vector<ItemAmount>>(), provider->Rewards());
    EXPECT_THAT(provider->Rewards(), ElementsAre(ItemAmount{"BoosterMagic", 3}, ItemAmount{"BoosterClear3Rows", 3}));
}

} // namespace
} // namespace fizzmere::game
