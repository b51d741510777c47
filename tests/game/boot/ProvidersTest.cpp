/*
 * Tests what the boot registers and what the RiroraVava facade hands out. A typical test boots the
 * game through the fixture, takes a service with Built or a static Instance, changes shared state
 * such as the inventory, the event bus or the view stack, and reads the effect back through a
 * provider. Showing, closing and fading views take engine steps, so those calls are followed by
 * SettleViews or StepUntil before anything is checked. Where saved state must outlive a boot, the
 * earlier run gets a process of its own.
 */
#include "analytics/client/IAnalytics.h"
#include "board/boosters/BoosterViews.h"
#include "board/session/GameEventManager.h"
#include "engine/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/RiroraVava.h"
#include "game/boot/providers/AdjustEventConstants.h"
#include "game/boot/providers/AgeInfoManagerProvider.h"
#include "game/boot/providers/BoosterManager.h"
#include "game/boot/providers/CameraFade.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "game/boot/providers/StatefulParameters.h"
#include "level/data/MainProgressionManager.h"
#include "platform/device/Activity.h"
#include "player_state/inventory/IInventoryService.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::game {
namespace {

using GameProviders = BootedGameTest;
using player_state::InventoryItem;

// Usable as a StepUntil condition at any point of the boot: an accessor that throws, as well as
// one that returns null, counts as not installed yet.
bool FacadeIsInstalled()
{
    try
    {
        return RiroraVava::SyncPoints() != nullptr;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

TEST_F(GameProviders, AFadeToBlackHandlerRunsAtTheEndOfTheBootAndAtEachFadeUntilItLeaves)
{
    // The boot is only started here, not run through as BootGame does, which leaves a gap between
    // the facade's installation and the end of the boot. The handler has to be subscribed in that
    // gap to hear the boot's own call.
    StartBoot();
    EXPECT_FALSE(FacadeIsInstalled());
    ASSERT_TRUE(StepUntil(FacadeIsInstalled));
    int calls = 0;
    bool completed = false;
    Built<foundation::IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([&] { completed = true; });
    const auto subscription = RiroraVava::SyncPoints()->SubscribeOnFadedToBlack([&] { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    EXPECT_EQ(calls, 1);

    const auto views = ui::UIViewManager::Instance();
    views->ShowView<popups::ProgressView>();
    SettleViews();
    // ProgressView is already open, so this fade goes to black between two views and raises the
    // count from 1 to 2.
    views->FadeAndSwitchView<popups::ProgressView>();
    SettleViews();
    EXPECT_EQ(calls, 2);

    // The subscription value is the key for leaving. The same fade is then repeated, and the count
    // has to stay at 2.
    RiroraVava::SyncPoints()->UnsubscribeOnFadedToBlack(subscription);
    views->FadeAndSwitchView<popups::ProgressView>();
    SettleViews();
    EXPECT_EQ(calls, 2);
}

TEST_F(GameProviders, ModulesHearOfFirstCompletionsOnly)
{
    BootGame();
    std::vector<int> unlocked;
    const EventToken token = RiroraVava::LevelFlow()->SubscribeLevelUnlocked(
        [&](const level::LevelProxy& level) { unlocked.push_back(level.Index()); });
    const auto bus = board::GameEventManager::Instance();
    // Index 1 is the second level. The handler is given the level itself, so the list below holds
    // the index 1 and not the human number passed along with the event.
    const level::LevelProxy second = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(1);
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, Any(second), second.HumanNumber());
    // These two events also belong to finishing a level, but neither may reach the handler: a
    // further entry in the list would show that it hears more than first completions.
    bus->Emit(board::GameEventType::LevelEnded, Any(second.Index()));
    bus->Emit(board::GameEventType::TotalStarsEarned, {}, 3);
    EXPECT_EQ(unlocked, std::vector<int>{1});

    RiroraVava::LevelFlow()->UnsubscribeLevelUnlocked(token);
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, Any(second), second.HumanNumber());
    EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(GameProviders, ThePlayerStateAndTheLivesParameterReadTheInventoryAtEachCall)
{
    BootGame();
    const auto inventory = Built<player_state::IInventoryService>();
    // Built once, before either amount is set, so a value remembered from construction or from the
    // first read would fail the change from 0 to 4.
    const UserLivesStatefulParameter lives(inventory);
    inventory->Set(InventoryItem::Life, 0, "test");
    EXPECT_EQ(lives.GetValue(), Any(0));
    inventory->Set(InventoryItem::Life, 4, "test");
    EXPECT_EQ(lives.GetValue(), Any(4));
    EXPECT_EQ(RiroraVava::PlayerState()->Lives(), 4);
    EXPECT_EQ(RiroraVava::PlayerState()->FarthestUnlockedLevelIndex(), 0);

    // The boot has registered one already, so a second of the same name is refused.
    EXPECT_ANY_THROW(Built<analytics::IAnalytics>()->Register(New<UserLivesStatefulParameter>(inventory)));
    // Two separately built parameters over the same inventory compare equal. The text below is
    // matched by its beginning only, as what follows depends on the service.
    EXPECT_TRUE(lives == UserLivesStatefulParameter(inventory));
    EXPECT_THAT(lives.ToString(), testing::StartsWith("UserLivesStatefulParameter { InventoryService = "));
}

TEST_F(GameProviders, TheViewsAnalyticsLeaveOutTheTimeWithoutTheFocus)
{
    BootGame();
    // The recorder is attached before the view is shown, so that the whole life of the view falls
    // within what it records.
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    const auto shown = ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>({"Gate", "Come back soon."});
    SettleViews();
    Time::Skip(4);
    // The order matters: the focus leaves before the clock jumps and returns before the view
    // closes, which puts all 300 seconds in the unfocused stretch. Counted in, they would make the
    // result about 305.
    platform::Activity::SetFocused(false);
    Time::Skip(300);
    platform::Activity::SetFocused(true);
    shown->View()->Close(0);
    SettleViews();
    // Four seconds in view and the moment its buttons took to pop in; the five minutes away are left out.
    EXPECT_EQ(analytics->Last("viewClosed").Get("SecondsOpen").ToString(), "5");
}

TEST_F(GameProviders, ANewPlayerIsGivenTheConfiguredLivesOnTheFirstRunOnly)
{
    // Both overrides are placed before the boot, since the starting lives are given while it runs.
    // The doubled braces are fmt's escapes for the literal braces of the JSON.
    const auto boot = [](int lives, int tournamentLives) {
        OverrideConfiguration("LivesConfig", fmt::format(R"({{"LifeRegenerationTime": 1200, "NotLoggedInMaxlives": {},
            "LoggedInMaxlives": 8}})",
                                                         lives));
        OverrideConfiguration("TournamentConfig", fmt::format(R"({{"LifeRegenerationTime": 1800,
            "LifeRegenerationMaxCount": {}}})",
                                                              tournamentLives));
        BootGame();
        return Built<player_state::IInventoryService>();
    };
    RunInOwnProcess([&] {
        const auto inventory = boot(4, 3);
        EXPECT_EQ(inventory->GetAmount(InventoryItem::Life), 4);
        EXPECT_EQ(inventory->GetAmount(InventoryItem::TournamentLife), 3);
        // Moves the amount away from the configured 3, so the next run can tell a kept value from
        // a newly given one.
        inventory->Set(InventoryItem::TournamentLife, 1, "test");
        Engine::Shutdown();
    });
    // The configuration now says 5, yet the stored 1 remains. Giving the lives again on this
    // second run would overwrite or add to it.
    RunInOwnProcess([&] { EXPECT_EQ(boot(5, 5)->GetAmount(InventoryItem::TournamentLife), 1); });
}

TEST_F(GameProviders, APlayerWhosePrivateSettingsAreLostStartsWithANewPlayersLivesAndCoins)
{
    RunInOwnProcess([] {
        BootGame();
        const auto inventory = Built<player_state::IInventoryService>();
        inventory->Set(InventoryItem::Coin, 3, "test");
        inventory->Set(InventoryItem::Life, 1, "test");
        Engine::Shutdown();
    });
    // Its signature no longer matches.
    runtime::VelmoraPlayerPrefs::SetString("UserSettingsManagerLocalPrivateUserSettings",
                                           R"({"in":{"it":{"Coin":9}}})");
    BootGame();
    const auto inventory = Built<player_state::IInventoryService>();
    // Neither the 9 in the replaced text nor the 3 saved by the first run survives: the whole
    // private state falls back to the starting amounts, lives included.
    EXPECT_EQ(inventory->GetAmount(InventoryItem::Coin), 150);
    EXPECT_EQ(inventory->GetAmount(InventoryItem::Life), 5);
}

TEST_F(GameProviders, APreGameBoosterIsGivenAndMarkedAtItsLevelWithoutAView)
{
    BootGame();
    const auto boosters = foundation::ManagerRepository::Get<BoosterManager>();
    // Each call builds a fresh flow, so the number returned is what this one unlocked index added:
    // none at 10, one at 11.
    const auto offered = [&](int unlockedLevelIndex) {
        map::PopupFlow flow(boosters, {});
        boosters->TryShowPopup(unlockedLevelIndex, flow);
        return flow.NumberOfPopups();
    };
    EXPECT_EQ(offered(10), 0);
    EXPECT_EQ(offered(11), 1);

    // Despite its name, ShowPopup finishes without a view. Its effects are the three boosters and
    // the attention mark checked below.
    EXPECT_EQ(RunToEnd(boosters->ShowPopup(InventoryItem::BoosterBomb)), 0);
    EXPECT_EQ(Built<player_state::IInventoryService>()->GetAmount(InventoryItem::BoosterBomb), 3);
    EXPECT_TRUE(boosters->IsBoosterNeedingAttention(InventoryItem::BoosterBomb));
    // Lets a view that was on its way in arrive, so that finding none means none was asked for.
    SettleViews();
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<board::BoosterUnlockedView>());
}

TEST_F(GameProviders, TheMainLevelsNameTheNumberOnTheFarthestDot)
{
    BootGame();
    const auto progression = Built<level::IMainProgression>();
    progression->Developer_CompleteLevels(2, 3, false);
    const auto levels = Built<IMainLevels>();
    EXPECT_EQ(levels->GetFarthestUnlockedLevelIndex(), 3);
    // The index goes through the adaptor and the result is compared with the progression's own
    // number, which keeps the two in step. One index past the last available level throws instead
    // of giving a number.
    EXPECT_EQ(levels->GetHumanNumberFromLevelIndex(levels->GetFarthestUnlockedLevelIndex()),
              progression->GetFarthestUnlockedLevelHumanNumber());
    EXPECT_ANY_THROW(levels->GetHumanNumberFromLevelIndex(progression->MaxAvailableLevel() + 1));
}

TEST_F(GameProviders, TheConsolesFadeDimsAndClearsTheViews)
{
    BootGame();
    CameraFade fade;
    // Both fades act on the view manager's front fill within the call, so no engine steps are
    // needed before reading it.
    fade.FadeOut();
    EXPECT_FLOAT_EQ(ui::UIViewManager::Instance()->FrontFill(), CameraFade::FadedAlpha);
    fade.FadeIn();
    EXPECT_FLOAT_EQ(ui::UIViewManager::Instance()->FrontFill(), 0);
}

TEST_F(GameProviders, TheAttributionSecretIsASettingAndEmptyWithoutOne)
{
    EXPECT_EQ(AdjustEventConstants::ADJUST_IO_SECRET_ID(), "");
    EXPECT_EQ(AdjustEventConstants::ADJUST_IO_SECRET_PART_4(), "");
    // The getter was already called above without this setting; it must look the value up again
    // and not keep its first answer.
    Settings::Set("ADJUST_IO_SECRET_PART_4", "1234567890");
    EXPECT_EQ(AdjustEventConstants::ADJUST_IO_SECRET_PART_4(), "1234567890");
}

TEST_F(GameProviders, APlayerWhoIsTooYoungIsToldTheAge)
{
    BootGame();
    AgeInfoManagerProvider::ShowInvalidAgeView(13);
    SettleViews();
    const auto box = ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>();
    // Stops the test here if no box was found, as the next line goes through it to the label under
    // "Message".
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Owner()->FindDescendant("Message")->GetComponentInChildren<ui::UILabel>()->Text(),
              "You must be at least 13 to play Fizzmere.");
}

} // namespace
} // namespace fizzmere::game
