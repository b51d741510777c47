/*
 * Boots the game, opens one reward popup at a time through the view manager, taps it as a player
 * would and checks what it closes with. Parameters travel wrapped in Any, and after SettleViews a
 * test finds objects by name, taps, and steps the game until HasClosed. The popups differ in who
 * pays. The Level Dash and partner gift views only show coins that the test has already added,
 * while the Star Tournament, survey and review views pay on the claim. The input lock is global,
 * so the claim tests end by checking that it was released.
 */
#include "events/tournament/TournamentConfig.h"
#include "foundation/boot/ManagerRepository.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/rewards/StarTournamentStartView.h"
#include "popups/rewards/SurveyRewardView.h"
#include "popups/rewards/TicketEarnedView.h"
#include "popups/rewards/XperiaGiftView.h"
#include "popups/widgets/Buttons.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "tests/popups/rewards/RewardViewsFixture.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {
namespace {

using namespace player_state;
using namespace ui;
using events::TournamentRank;

// Starts the player with no bombs, so a bomb count read later is exactly what the views paid: 1
// after the Star Tournament claim, 2 after both survey rounds.
class FeatureRewardViewsTest : public RewardViewsFixture
{
protected:
    void SetUp() override { BootHolding(0); }

    // Reads the label on the named object itself. A button keeps its label on a child, so the
    // tests search the children of "Begin" instead of using this helper.
    template <class T>
    Weak<UILabel> Label(const Ref<UIViewStateGeneric<T>>& shown, std::string_view name) const
    {
        return shown->View()->Owner()->FindDescendant(name)->template GetComponent<UILabel>();
    }
};

TEST_F(FeatureRewardViewsTest, TrophiesFollowTheRank)
{
    // Ranks 4 and 0 show where the two views part: the dash leaves the path without a suffix,
    // while the Star Tournament falls back to bronze. Naming std::tuple in the first row fixes the
    // element type, which the bare braces after it could not do.
    for (const auto& [rank, dash, stars] : {
             std::tuple{1, "StarTournament/StarTrophys_Gold", "StarTournament/StarTrophys_Gold"},
             {2, "StarTournament/StarTrophys_Silver", "StarTournament/StarTrophys_Silver"},
             {3, "StarTournament/StarTrophys_Bronze", "StarTournament/StarTrophys_Bronze"},
             {4, "StarTournament/StarTrophys_", "StarTournament/StarTrophys_Bronze"},
             {0, "StarTournament/StarTrophys_", "StarTournament/StarTrophys_Bronze"},
         })
    {
        EXPECT_EQ(LevelDashRewardView::TrophyPath(rank), dash) << rank;
        EXPECT_EQ(StarTournamentRewardView::TrophyPath(rank), stars) << rank;
    }

    // The loop above tests only the static path function. This part checks that rank 2 also
    // reaches the picture and the text of a view on screen.
    const auto shown = views->ShowView<LevelDashRewardView>(
        {Any(events::LevelDashConfig::Reward{2, {{"Coin", 200}, {"BoosterBomb", 1}}})});
    SettleViews();
    EXPECT_EQ(shown->View()->Owner()->FindDescendant("Cup")->GetComponent<UIResourceQuad>()->TextureResource(),
              "StarTournament/StarTrophys_Silver");
    EXPECT_EQ(Label(shown, "Text")->Text(), "You achieved rank 2 in the Level Dash!");
}

TEST_F(FeatureRewardViewsTest, TheLevelDashClaimFliesWhatTheDashPaidAndClosesWithZero)
{
    // The dash pays before it opens the view.
    inventory->Add("Coin", 200, "LevelDash");
    // The reward handed over here only tells the view what to fly. The 200 coins are already held,
    // so the balance must stay at 1200; a view that paid as well would make it 1400.
    const auto shown = views->ShowView<LevelDashRewardView>({Any(events::LevelDashConfig::Reward{1, {{"Coin", 200}}})});
    SettleViews();
    // Two taps in a row stand for an impatient player. The claim must run once and disable its
    // button, which is still disabled after the view has closed.
    Tap("Claim");
    Tap("Claim");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
    EXPECT_TRUE(shown->ClosedWith(0));
    EXPECT_EQ(inventory->Coins(), 1200);
    EXPECT_TRUE(shown->View()->ClaimButtonEnabled()->Disabled());
    SettleViews();
    EXPECT_FALSE(UICamera::InputDisabled());

    // The first view left its claim button disabled. Showing the same type again has to reset
    // that, or a reused view could not be claimed.
    const auto again = views->ShowView<LevelDashRewardView>({Any(events::LevelDashConfig::Reward{3, {{"Coin", 100}}})});
    SettleViews();
    EXPECT_FALSE(again->View()->ClaimButtonEnabled()->Disabled()) << "a pooled view claims again";
}

// The tournament's end runs in the step that pays, so a game that stops during the flight has ended it already.
TEST_F(FeatureRewardViewsTest, TheStarTournamentPaysOnceAndEndsInTheSameStep)
{
    int ended = 0;
    int coinsWhenEnded = 0;
    // The callback takes its own reading of the coins, because a later reading could not tell
    // whether the payment came before or after it. It is declared as PaidAction so that Any wraps
    // that type and not the lambda's own, and it refers to locals that have to outlive the claim.
    const StarTournamentRewardView::PaidAction end = [&] {
        ++ended;
        coinsWhenEnded = inventory->Coins();
    };
    const auto shown = views->ShowView<StarTournamentRewardView>(
        {Any(events::StarTournamentConfig::Reward{2, {{"Coin", 150}, {"BoosterBomb", 1}}}), Any(end)});
    SettleViews();
    EXPECT_EQ(shown->View()->Owner()->FindDescendant("Trophy")->GetComponent<UIResourceQuad>()->TextureResource(),
              "StarTournament/StarTrophys_Silver");
    EXPECT_EQ(Label(shown, "Text")->Text(), "Great Job! You completed the Star Tournament in rank 2!");
    EXPECT_EQ(inventory->Coins(), 1000) << "nothing is paid before the claim";

    Tap("Claim");
    Tap("Claim");
    // Stepping stops as soon as the callback has run. By then 1000 + 150 coins are held, yet the
    // view is still open, so paying and ending do not wait for the flight.
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
    EXPECT_EQ(coinsWhenEnded, 1150);
    EXPECT_FALSE(shown->HasClosed()) << "the prize still flies";
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
    EXPECT_TRUE(shown->ClosedWith(0));
    SettleViews();
    // Checked again after the close, because a second payment or ending caused by the second tap
    // could also arrive late.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(inventory->Coins(), 1150);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 1);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(FeatureRewardViewsTest, TheStarStartViewAsAReminderReadsContinueAndClosesWithZero)
{
    // The flag is the view's only parameter: true makes it a reminder, which changes the button's
    // text.
    const auto reminder = views->ShowView<StarTournamentStartView>({Any(true)});
    SettleViews();
    EXPECT_TRUE(reminder->View()->IsReminder());
    EXPECT_EQ(reminder->View()->Owner()->FindDescendant("Begin")->GetComponentInChildren<UILabel>()->Text(),
              "Continue");
    Tap("Begin");
    ASSERT_TRUE(StepUntil([&] { return reminder->HasClosed(); }));
    EXPECT_TRUE(reminder->ClosedWith(0));
    SettleViews();

    const auto first = views->ShowView<StarTournamentStartView>({Any(false)});
    SettleViews();
    EXPECT_FALSE(first->View()->IsReminder());
    EXPECT_EQ(first->View()->Owner()->FindDescendant("Begin")->GetComponentInChildren<UILabel>()->Text(), "Let's go!");
    // Back closes the view with 0, just as the button did above, so the result does not tell a
    // caller which of the two the player used.
    PressBack();
    ASSERT_TRUE(StepUntil([&] { return first->HasClosed(); }));
    EXPECT_TRUE(first->ClosedWith(0));
}

TEST_F(FeatureRewardViewsTest, TheSurveyChestPaysOnceAndAReusedViewClaimsAgain)
{
    // The second round covers two cases at once: an empty title, which hides the label's object,
    // and a view used again after a claim, which must start unclaimed.
    for (const std::string title : {"Thanks for your answers!", ""})
    {
        SCOPED_TRACE(title);
        // Read anew in each round, because the first round leaves 1100 coins and the second has to
        // be measured from there.
        const int coins = inventory->Coins();
        const auto shown = views->ShowView<SurveyRewardView>(
            {Any(liveops::surveys::SurveyRewardData{title, {{"Coin", 100}, {"BoosterBomb", 1}}})});
        SettleViews();
        const auto titleLabel = Label(shown, "Message");
        EXPECT_EQ(titleLabel->Owner()->IsActiveSelf(), !title.empty());
        EXPECT_EQ(titleLabel->Text(), title) << "shown as it is";
        EXPECT_FALSE(shown->View()->Claimed());

        Tap("Claim");
        // One step is enough for the coins to arrive. The flight comes after the payment and keeps
        // the input locked meanwhile.
        Step();
        EXPECT_TRUE(shown->View()->Claimed());
        EXPECT_EQ(inventory->Coins(), coins + 100);
        EXPECT_TRUE(UICamera::InputDisabled());
        // Input is locked by now, so the second claim is sent to the view as a message instead of
        // a tap. The view's own claimed state has to refuse it, not the lock.
        shown->View()->Owner()->SendMessage("Claim");
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
        EXPECT_TRUE(shown->ClosedWith(1));
        SettleViews();
        EXPECT_EQ(inventory->Coins(), coins + 100);
        EXPECT_FALSE(UICamera::InputDisabled());
    }
    // One bomb from each round, starting from none.
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), 2);
}

TEST_F(FeatureRewardViewsTest, ASurveyViewClosedDuringItsClaimGivesTheInputBack)
{
    const auto shown =
        views->ShowView<SurveyRewardView>({Any(liveops::surveys::SurveyRewardData{"Thanks!", {{"Coin", 100}}})});
    SettleViews();
    Tap("Claim");
    // Three steps bring the claim to where the input is locked but the view has not finished.
    // Closing every view at that point must still release the lock, or the whole game would stay
    // deaf to taps.
    Step(3);
    ASSERT_TRUE(UICamera::InputDisabled());
    views->CloseAll();
    SettleViews();
    EXPECT_FALSE(UICamera::InputDisabled());
    // The payment came before the interruption, so the 100 coins stay.
    EXPECT_EQ(inventory->Coins(), 1100);
}

TEST_F(FeatureRewardViewsTest, TheReviewClaimAddsFiveCoinsOnceAndClosesWithOne)
{
    // This view takes no parameters. The five coins are its own amount, in the label as well as in
    // the payment.
    const auto shown = views->ShowView<ReviewRewardView>();
    SettleViews();
    EXPECT_EQ(Label(shown, "Amount")->Text(), "5 Coins");
    Tap("ReviewRewardView/Claim");
    Tap("ReviewRewardView/Claim");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
    EXPECT_TRUE(shown->ClosedWith(1));
    SettleViews();
    EXPECT_EQ(inventory->Coins(), 1005);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(FeatureRewardViewsTest, TheTicketShowsItsRankAndTheLevelThatUnlocksIt)
{
    // The levels come from the loaded configuration, so the expected texts follow it when it is
    // changed.
    const auto config =
        foundation::ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<events::TournamentConfig>();
    // There is no separate level for rank None: it shares the one for bronze.
    for (const auto& [rank, sprite, level] : {
             std::tuple{TournamentRank::Gold, "TicketGold", config->levelNrRequiredForGoldTournament},
             {TournamentRank::Silver, "TicketSilver", config->levelNrRequiredForSilverTournament},
             {TournamentRank::Bronze, "TicketBronze", config->levelNrRequiredForTournament},
             {TournamentRank::None, "TicketNone", config->levelNrRequiredForTournament},
         })
    {
        const auto shown = views->ShowView<TicketEarnedView>({Any(rank)});
        SettleViews();
        const std::string name(events::RankName(rank));
        EXPECT_EQ(shown->View()->Owner()->FindDescendant("Ticket")->GetComponent<UISprite>()->SpriteName(), sprite);
        EXPECT_EQ(Label(shown, "Text")->Text(), "Unlock level " + std::to_string(level) + " to compete in " + name +
                                                    " tournaments and win amazing prizes!");
        Tap("TicketEarnedView/Ok");
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
        EXPECT_TRUE(shown->ClosedWith(0));
        SettleViews();
    }
    // Guards the table above. If gold and bronze needed the same level, a view that always showed
    // the bronze one would pass the gold row too.
    EXPECT_NE(config->levelNrRequiredForGoldTournament, config->levelNrRequiredForTournament);
}

TEST_F(FeatureRewardViewsTest, ThePartnerGiftHidesItsButtonAndClosesWithOne)
{
    // Added before the view opens, as with the Level Dash. The balance has to end at 1300, not at
    // 1600.
    inventory->Add("Coin", 300, "xperiaClub");
    const auto shown = views->ShowView<XperiaGiftView>({Any(std::vector<ItemAmount>{{"Coin", 300}})});
    SettleViews();
    // Looked up before the tap, so that the check below asks the same object after the claim has
    // hidden it.
    const auto button = shown->View()->Owner()->FindDescendant("Claim");
    Tap("XperiaGiftView/Claim");
    Step();
    EXPECT_FALSE(button->IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
    EXPECT_TRUE(shown->ClosedWith(1));
    SettleViews();
    EXPECT_EQ(inventory->Coins(), 1300);
    EXPECT_FALSE(UICamera::InputDisabled());
}

} // namespace
} // namespace fizzmere::popups
