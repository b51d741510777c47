/*
 * Shows the challenge's views in the booted game and checks their texts, marks and effects on
 * inventory and input. The fixture feeds a feature to the feature manager as if the server had
 * sent it and activates it. The tests then open views either directly or through the provider's
 * routines, which run on fibers. Views animate and close over several frames, so time has to be
 * stepped between an action and its check.
 */
#include "content/localization/L.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "liveops/features/FeatureData.h"
#include "liveops/features/FeatureManager.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelResultView.h"
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"
#include "meta/one_life_challenge/OneLifeChallengeStartInfoView.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "tests/support/BootedGameTest.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <array>

namespace fizzmere::meta {
namespace {

using ui::UICamera;
using ui::UIViewManager;

using events::OneLifeChallengeManager;

struct OneLifeChallengeViews : BootedGameTest
{
    // A fixed server time, from which the feature's start and end are derived, so the real date
    // has no influence.
    static constexpr int Now = 1'800'000'000;

    OneLifeChallengeViews()
    {
        BootGame();
        StepSeconds(2);
    }

    /// Activates a heist that runs for another day, as its start popup does.
    Ref<OneLifeChallengeManager> StartChallenge()
    {
        const auto features = liveops::FeatureManager::Instance();
        // The server time is set before the feature arrives, because the feature's dates are
        // relative to it: it began 10 seconds ago and is on offer for three days.
        features->ServerTimeUpdated(Now);
        auto feature = New<liveops::FeatureData>();
        feature->id = "one-life-challenge-1";
        feature->type = OneLifeChallengeManager::Type;
        feature->startUnixTime = Now - 10;
        feature->SetEndUnixTime(Now + 3 * 86400);
        // The player's own run is shorter than the offer: 86400 seconds, one day from activation.
        feature->maxDuration = 86400;
        liveops::SynchronizationData data;
        data.cloudAvailableFeatures = {feature};
        // The feature has to be received before its handler can activate it.
        features->OnReceiveFeaturesFromServer(data);
        const auto challenge = liveops::FeatureManager::GetFeatureHandler<OneLifeChallengeManager>();
        EXPECT_TRUE(features->ActivateFeature(challenge, feature));
        return challenge;
    }

    static bool Active(const Ref<ui::UIView>& view, const std::string& path)
    {
        // Reads the object's own switch and not whether its parents are visible, so each mark is
        // judged by itself.
        return view->Owner()->Find(path)->IsActiveSelf();
    }
};

TEST_F(OneLifeChallengeViews, TheResultRowChecksTheLevelsWonAndMarksTheOneLost)
{
    const struct
    {
        const char* name;
        bool lost;
        std::string title;
        std::string button;
        std::array<bool, 5> done;
        std::array<bool, 5> checked;
        int failMark;
    } cases[] = {
        {"level 3 of 5 won",
         false,
         "Well Done!",
         "Continue!",
         {true, true, true, false, false},
         {true, true, true, false, false},
         -1},
        {"level 4 lost after a move",
         true,
         "You Failed!",
         "Try Again!",
         {true, true, true, false, false},
         {true, true, true, false, false},
         3},
    };
    // Both cases share one challenge, so the second starts from what the first left behind.
    const auto challenge = StartChallenge();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Levels are counted from zero: index 2 is the third level, and completing it fills the
        // first three dots.
        challenge->LevelCompleted(challenge->OneLifeChallengeLevelDatabase()->GetLevel(2));
        if (c.lost)
        {
            // The lost level is noted before the progress is reset. The row must still show three
            // wins and the failure on the fourth dot although the progress itself is gone.
            challenge->SetFailedLevelProxy(challenge->OneLifeChallengeLevelDatabase()->GetLevel(3));
            challenge->ResetProgress();
        }
        const auto shown = UIViewManager::Instance()->ShowView<OneLifeChallengeLevelResultView>();
        StepSeconds(2);
        const Ref<ui::UIView> view = shown->View();
        EXPECT_EQ(view->Owner()->Find("Dialog")->GetComponent<popups::DialogFrame>()->Title(), L::Get(c.title));
        EXPECT_EQ(view->Owner()->Find("Dialog/Confirm")->GetComponent<popups::ButtonWithTitle>()->Title(),
                  L::Get(c.button));
        for (int i = 0; i < 5; ++i)
        {
            // The dots are named from one, so index 3 is D4.
            const std::string dot = "Dialog/Dots/D" + std::to_string(i + 1) + "/";
            EXPECT_EQ(Active(view, dot + "Done"), c.done[i]) << dot;
            EXPECT_EQ(Active(view, dot + "Check"), c.checked[i]) << dot;
            EXPECT_EQ(Active(view, dot + "Fail"), i == c.failMark) << dot;
        }
        // The new mark has stamped in to its own size.
        const int marked = c.lost ? c.failMark : 2;
        const std::string mark = "Dialog/Dots/D" + std::to_string(marked + 1) + (c.lost ? "/Fail" : "/Check");
        EXPECT_FLOAT_EQ(view->Owner()->Find(mark)->LocalScale().x, 1);
        Cast<OneLifeChallengeLevelResultView>(view)->Confirm();
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));
        // The lost level is cleared once the view has closed, so that it cannot show up in a later
        // result.
        challenge->SetFailedLevelProxy(level::LevelProxy::Invalid);
    }
    // After the loss the climb starts again from its first level.
    EXPECT_EQ(challenge->GetNextLevel().Index(), 0);
}

TEST_F(OneLifeChallengeViews, TheStartViewBeginsOrContinuesAndOnlyItsButtonEntersTheMap)
{
    const auto challenge = StartChallenge();
    const auto& provider = challenge->Provider();
    const struct
    {
        bool session;
        bool play;
        std::string button;
    } cases[] = {
        {false, true, "Begin!"}, {false, false, "Begin!"}, {true, true, "Continue!"}, {true, false, "Continue!"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button + (c.play ? " pressed" : " dismissed"));
        const auto enter = New<EnumeratorResult<bool>>();
        // The result starts as the opposite of what is expected, so a view that closes without
        // writing its answer fails the test.
        enter->value = !c.play;
        const auto fiber = New<Fiber>();
        // A running session and a new start use the same view class but different routines, and
        // the button's text tells them apart.
        fiber->Start(c.session ? provider->ShowFeatureStartSessionView(enter) : provider->ShowFeatureStartView(enter));
        ASSERT_TRUE(
            StepUntil([] { return bool(UIViewManager::Instance()->FindView<OneLifeChallengeStartInfoView>()); }));
        StepSeconds(1);
        const auto view = UIViewManager::Instance()->FindView<OneLifeChallengeStartInfoView>();
        EXPECT_EQ(view->Owner()->Find("Dialog/Go")->GetComponent<popups::ButtonWithTitle>()->Title(), L::Get(c.button));
        if (c.play)
            view->Continue();
        else
            view->Dismiss();
        // The routine ends only after the view has been answered, so the result is read after
        // that.
        ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
        EXPECT_EQ(enter->value, c.play);
    }
}

TEST_F(OneLifeChallengeViews, TheLootIsInTheInventoryBeforeItsViewShowsAndTheReminderNamesTheHours)
{
    const auto challenge = StartChallenge();
    const auto inventory = player_state::InventoryManager::Instance();
    const int coins = inventory->Coins();
    const int bombs = inventory->GetAmount("BoosterBomb");
    const auto fiber = New<Fiber>();
    fiber->Start(challenge->Provider()->ClaimReward());
    // The wait ends as soon as the view exists, and nobody has pressed its button. The 150 coins
    // and two bombs must be there already, so closing the view or the game cannot lose them.
    ASSERT_TRUE(StepUntil([] { return bool(UIViewManager::Instance()->FindView<OneLifeChallengeRewardView>()); }));
    EXPECT_EQ(inventory->Coins(), coins + 150);
    EXPECT_EQ(inventory->GetAmount("BoosterBomb"), bombs + 2);

    // Whole hours show no decimals and half hours show one: 2.0 gives "2" and 1.5 gives "1.5".
    // Only the end of the text is compared, so a greeting may come before it.
    for (const auto& [hours, text] : {std::pair{2.0, "2"}, std::pair{1.5, "1.5"}})
        EXPECT_THAT(challenge->Provider()->GetNotificationText(TimeSpan::FromHours(hours), nullptr),
                    testing::EndsWith("There are only " + std::string(text) + " hours left of the Wafer Heist!"));
}

TEST_F(OneLifeChallengeViews, AClaimCutShortByTheViewsCloseLeavesInputOnOnce)
{
    const auto shown = UIViewManager::Instance()->ShowView<OneLifeChallengeRewardView>();
    StepSeconds(1);
    const Ref<OneLifeChallengeRewardView> view = shown->View();
    view->Claim();
    Step();
    // The claim blocks input while it runs. The second claim and the immediate close below both
    // hit it midway.
    EXPECT_TRUE(UICamera::InputDisabled());
    view->Claim();
    view->Close(0);
    StepSeconds(2);
    EXPECT_TRUE(shown->HasClosed());
    EXPECT_FALSE(UICamera::InputDisabled());
    // Enabled exactly once: the next routine that blocks input still blocks it.
    UICamera::DisableInput();
    // Had the cut-short claim enabled input twice, this single call to disable it could be
    // cancelled out and input would stay on.
    EXPECT_TRUE(UICamera::InputDisabled());
    // The input state is static, so it is restored for the tests that follow.
    UICamera::EnableInput();
}

TEST_F(OneLifeChallengeViews, TheTimeOutCheckLeavesAnEventThatEndedElsewhereAlone)
{
    const auto shown = UIViewManager::Instance()->ShowView<OneLifeChallengeMapView>();
    StepSeconds(2);
    // No instance is active: there is nothing to claim or end, and no ended message.
    EXPECT_EQ(RunToEnd(shown->View()->DoTimeoutCheck()), 0);
    // A message would need time to appear, so a moment passes before its absence is checked.
    StepSeconds(1);
    EXPECT_FALSE(UIViewManager::Instance()->FindView<popups::MessageBoxView>());
    // The map has to stay open as well: the check neither closes it nor replaces it.
    EXPECT_TRUE(UIViewManager::Instance()->FindView<OneLifeChallengeMapView>());
}

} // namespace
} // namespace fizzmere::meta
