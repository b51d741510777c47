/*
 * Opens the map's popups in a booted game, taps their buttons by path and checks the close
 * results, the labels and the effect on inventory, gates, audio and notifications. One fixture
 * boots in its constructor and remembers the view last shown, from which its helpers read parts
 * and texts. The fixture for unlimited lives leaves booting to each test, because configuration
 * overrides have to come first. Animations and ads take time, so the tests step the engine or wait
 * for a condition with a limit before they look.
 */
#include "ads/rules/RewardedVideoContracts.h"
#include "board_view/audio/AudioManager.h"
#include "device/local_notifications/IScheduler.h"
#include "device/local_notifications/Settings.h"
#include "events/tournament/TournamentManager.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "meta/lives/ILivesManager.h"
#include "meta/notifications/NotificationManager.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "platform/notifications/LocalNotificationService.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/gate/GateView.h"
#include "popups/lives/LivesPanels.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/settings/SettingsView.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/Buttons.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::popups {

namespace {

// Part and TextOf look into the view held in "shown", so a view must have been shown before either
// is used, and showing another one redirects them.
class MapPopupsTest : public BootedGameTest
{
protected:
    MapPopupsTest()
    {
        BootGame();
        StepSeconds(2);
        inventory = player_state::InventoryManager::Instance();
    }

    // The second of stepping lets the view finish opening before its parts are read or tapped. The
    // returned state is the same object that "shown" holds, and it can still be asked for its
    // close result after the view is gone.
    template <class T>
    Ref<ui::UIViewState> Show()
    {
        shown = ui::UIViewManager::Instance()->ShowView<T>();
        StepSeconds(1);
        return shown;
    }

    Weak<SceneObject> Part(std::string_view name) const { return shown->View()->Owner()->FindDescendant(name); }
    // The label may be the part itself or lie beneath it, as with a button's caption. A missing
    // part or label is not handled.
    std::string TextOf(std::string_view name) const
    {
        return Part(name)->GetComponentInChildren<ui::UILabel>()->Text();
    }

    static Ref<level::IGateManager> ReachGate()
    {
        // Completes one level at a time and updates the gate after each, since the gate state has
        // to catch up before PlayerOnGate is asked again. The limit of 30 ends the loop if no gate
        // comes, and the gates are returned even then.
        const auto gates = Built<level::IGateManager>();
        for (int index = 0; index < 30 && !gates->PlayerOnGate(); ++index)
        {
            level::MainProgressionManager::Instance()->Developer_CompleteLevels(index, 1, false);
            gates->UpdateGate();
        }
        return gates;
    }

    Weak<player_state::InventoryManager> inventory;
    // A test that passes parameters to a view sets this itself, as Show takes none.
    Ref<ui::UIViewState> shown;
};

} // namespace

TEST_F(MapPopupsTest, AWatchedVideoGivesALifeAndItsCoolDownTakesTheButtonsPlaceNextTime)
{
    auto& network = platform::AdNetworkStandIn::Instance();
    const auto presenter = Built<ads::IRewardedVideoPresenter>();
    inventory->SetAmount("Life", 0, {});
    // The video has to be ready before the popup opens, because the popup chooses between the
    // button and the timer from that.
    ASSERT_TRUE(StepUntil([&] { return presenter->CanShowRewardedVideo("OutOfLives"); }, 5));
    // Switched only after a video is available, so the button is offered and the failure comes
    // when the video is to be shown.
    network.SetFill(platform::AdKind::RewardedVideo, platform::AdFill::FailToShow);
    const auto popup = Show<NoMoreLivesView>();
    EXPECT_TRUE(Part("WatchVideo")->IsActiveInHierarchy());
    EXPECT_FALSE(Part("VideoTimer")->IsActiveInHierarchy());
    SaveScreenshot("NoMoreLivesViewVideo");
    Tap("NoMoreLivesView/WatchVideo");
    StepSeconds(3);
    EXPECT_FALSE(popup->HasClosed()) << "a video that could not be shown";
    EXPECT_EQ(inventory->GetAmount("Life"), 0);

    network.SetFill(platform::AdKind::RewardedVideo, platform::AdFill::Fill);
    // After the failed attempt a video has to become available again before the second tap can
    // work.
    ASSERT_TRUE(StepUntil([&] { return presenter->CanShowRewardedVideo("OutOfLives"); }, 5));
    Tap("NoMoreLivesView/WatchVideo");
    ASSERT_TRUE(StepUntil([&] { return popup->HasClosed(); }, 15));
    // The result 1 goes with a life gained, here as after a purchase with coins.
    EXPECT_TRUE(popup->ClosedWith(1));
    EXPECT_EQ(inventory->GetAmount("Life"), 1);

    StepSeconds(5);
    Show<NoMoreLivesView>();
    EXPECT_FALSE(Part("WatchVideo")->IsActiveInHierarchy());
    EXPECT_TRUE(Part("VideoTimer")->IsActiveInHierarchy());
    // Any time from 09:40 to 09:59 passes, so the seconds spent closing and reopening do not
    // matter.
    EXPECT_THAT(Part("VideoTimer")->FindDescendant("Time")->GetComponent<ui::UILabel>()->Text(),
                testing::MatchesRegex("09:[45][0-9]"));
    SaveScreenshot("NoMoreLivesViewVideoCoolDown");
}

TEST_F(MapPopupsTest, LivesAreRefilledOnceAndOnlyForEnoughCoins)
{
    inventory->SetAmount("Life", 0, {});
    // One coin short of the price of 90. The tap then opens the shop above the popup, which stays
    // open without giving lives.
    inventory->SetAmount("Coin", 89, {});
    const auto popup = Show<NoMoreLivesView>();
    SaveScreenshot("NoMoreLivesView");
    EXPECT_TRUE(TextOf("Buy").ends_with("   90[C]")) << TextOf("Buy");
    Tap("NoMoreLivesView/Buy");
    StepSeconds(1);
    EXPECT_EQ(inventory->Lives(), 0);
    ASSERT_FALSE(popup->HasClosed());
    Tap("ShopView/Close");
    SettleViews();

    inventory->SetAmount("Coin", 200, {});
    // Two clicks with no step between them, so the second arrives before the first has closed the
    // popup. Paying once leaves 200 - 90 = 110 coins; paying twice would leave 20.
    Part("Buy")->SendMessage("OnClick");
    Part("Buy")->SendMessage("OnClick");
    ASSERT_TRUE(StepUntil([&] { return popup->HasClosed(); }));
    EXPECT_TRUE(popup->ClosedWith(1));
    EXPECT_EQ(inventory->Coins(), 110);
    EXPECT_EQ(inventory->Lives(), Built<meta::ILivesManager>()->LifeRegenerationMaxCount());
    // Input is disabled while the hearts fly, so it must be back once the popup has closed.
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(MapPopupsTest, WithoutTournamentLivesTheWaitIsForTheNextOne)
{
    inventory->SetAmount("TournamentLife", 0, {});
    // The parameter selects tournament lives, whose waiting time comes from the tournament
    // manager.
    shown = ui::UIViewManager::Instance()->ShowView<NoMoreLivesView>({Any(true)});
    StepSeconds(1);
    SaveScreenshot("NoMoreTournamentLivesView");
    const int left = events::TournamentManager::Instance()->GetSecondsUntilLifeHasRegenerated();
    ASSERT_GT(left, 1790);
    const auto clock = [](int seconds) { return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60); };
    // The label may have been written just before the second changed, so one second more is
    // accepted too. With 1795 left, both 29:55 and 29:56 pass.
    EXPECT_THAT(TextOf("Timer"), testing::AnyOf(clock(left), clock(left + 1)));
}

TEST_F(MapPopupsTest, AHeartFlightCutShortGivesInputBack)
{
    inventory->SetAmount("Life", 0, {});
    inventory->SetAmount("Coin", 200, {});
    Show<NoMoreLivesView>();
    Tap("NoMoreLivesView/Buy");
    // Proves that the flight has begun; closing the views before that would test nothing.
    ASSERT_TRUE(StepUntil([&] { return ui::UICamera::InputDisabled(); }, 3));
    // The popup goes in mid-flight, so the flight's own end cannot be what enables input again.
    ui::UIViewManager::Instance()->CloseAll();
    StepSeconds(1);
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(MapPopupsTest, GetMoreLivesCountsNoTimeForAWaitLongPast)
{
    Show<GetMoreLivesView>();
    StepSeconds(2.5f);
    // A wait that is already over stops at zero instead of showing a negative time.
    EXPECT_EQ(TextOf("Timer"), "00:00:00");
}

TEST_F(MapPopupsTest, GetMoreLivesClosesUpOverTheRowsThatItHides)
{
    // Without friends to send lives to, only the heart and the button to ask for lives show.
    Show<GetMoreLivesView>();
    SaveScreenshot("GetMoreLivesView");
    ASSERT_FALSE(Part("Sending")->IsActiveSelf());
    // Takes the part's position as its center and multiplies its size by the world scale, so that
    // boxes from different parents can be compared.
    const auto boxOf = [&](std::string_view name) {
        const auto element = Part(name)->GetComponent<ui::UIElement>();
        const Vector2 size = element->Size() * Vector2(element->Owner()->WorldScale());
        return Rect::FromCenter(Vector2(element->Owner()->Position()), size);
    };
    const Rect dialog = boxOf("Dialog");
    const Rect ask = boxOf("Ask");
    const Rect heart = boxOf("Heart");
    // Dividing by the dialog's scale turns the distance back into the dialog's own units, so the
    // limit of 60 does not depend on the screen's size.
    const float scale = Part("Dialog")->WorldScale().y;
    // A button's margin, as beneath the lowest row of a dialog that shows every row.
    EXPECT_LE((ask.YMin() - dialog.YMin()) / scale, 60);
    // The distance above could also be small because the button sticks out below the dialog; this
    // rules that out.
    EXPECT_GT(ask.YMin(), dialog.YMin());
    EXPECT_FALSE(heart.Overlaps(boxOf("Ribbon")));
    EXPECT_FALSE(heart.Overlaps(ask));
}

TEST_F(MapPopupsTest, SettingsSwitchTheMusicAlone)
{
    Show<SettingsView>();
    EXPECT_EQ(TextOf("Database"), "Default Database");
    EXPECT_EQ(TextOf("Config"), "Config v1");
    EXPECT_EQ(TextOf("Version"), "Version " + runtime::SystemInfoHelper::BundleShortVersion() + "-" +
                                     runtime::SystemInfoHelper::BundleVersion());
    Tap("SettingsView/Music");
    StepSeconds(0.5f);
    SaveScreenshot("SettingsView");
    EXPECT_FALSE(board_view::AudioManager::Instance()->MusicActive());
    // Checked as well, because a switch that muted everything would satisfy the line above.
    EXPECT_TRUE(board_view::AudioManager::Instance()->SoundEffectsActive());
}

// The switch has a preference of its own: were it stored under the name of the scheduler's signed record, one tap
// would overwrite that record, which then loads as off, and no reminder would reach the phone again.
TEST_F(MapPopupsTest, SettingsBlockTheRemindersButLeaveTheSchedulersOwnSwitch)
{
    using device::local_notifications::PersistentSettings;
    const auto& phone = platform::LocalNotificationService::Instance();
    // The reminder must be scheduled beforehand, or its absence after the tap would prove nothing.
    ASSERT_NE(phone.Find("returnToGame"), nullptr);

    Show<SettingsView>();
    EXPECT_EQ(TextOf("NotificationsTitle"), "Notifications Enabled");
    EXPECT_TRUE(Part("Notifications")->GetComponent<ButtonToggle>()->IsOn());
    Tap("SettingsView/Notifications");
    StepSeconds(0.5f);
    SaveScreenshot("SettingsView-NotificationsDisabled");
    EXPECT_EQ(TextOf("NotificationsTitle"), "Notifications Disabled");
    EXPECT_FALSE(Part("Notifications")->GetComponent<ButtonToggle>()->IsOn());
    EXPECT_TRUE(meta::NotificationManager::Instance()->LocalNotificationsBlocked());
    // Blocking also removes the reminder that was already scheduled, and does not merely hold back
    // later ones.
    EXPECT_EQ(phone.Find("returnToGame"), nullptr);

    // The scheduler's switch is read in three ways: from the stored record, through settings built
    // on that record, and from the running scheduler. All three stay on while the player's own
    // switch is off.
    const auto record = runtime::SignedRecord<PersistentSettings>("LocalNotifications", "Enabled");
    EXPECT_TRUE(record->Load().notificationsAreEnabled);
    EXPECT_TRUE(device::local_notifications::Settings(record).GetNotificationsAreEnabled());
    EXPECT_TRUE(Built<device::local_notifications::IScheduler>()->AreNotificationsEnabled());

    Tap("SettingsView/Notifications");
    StepSeconds(0.5f);
    EXPECT_EQ(TextOf("NotificationsTitle"), "Notifications Enabled");
    EXPECT_FALSE(meta::NotificationManager::Instance()->LocalNotificationsBlocked());
    EXPECT_TRUE(record->Load().notificationsAreEnabled);
}

TEST_F(MapPopupsTest, GateShowsEveryKeyAndClosesOnTheThird)
{
    const auto gates = ReachGate();
    gates->AddKey({});
    gates->AddKey({});
    // Without a pending key the view shows its keys and buttons at once. Two of three are there,
    // so the text asks for one more.
    gates->SetHasPendingKey(false);
    Show<GateView>();
    SaveScreenshot("GateView");
    EXPECT_EQ(TextOf("Description"), "Only 1 more key to unlock the gate");
    EXPECT_TRUE(Part("Key1")->Find("Mark")->IsActiveSelf());
    EXPECT_TRUE(Part("Key2")->Find("Mark")->IsActiveSelf());
    EXPECT_FALSE(Part("Key3")->Find("Mark")->IsActiveSelf());
    Tap("GateView/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->ClosedWith(0); }, 2));

    // A pending key animates in first, and the last one closes the view without showing the buttons again.
    gates->AddKey({});
    gates->SetHasPendingKey(true);
    Show<GateView>();
    // This tap must not end the view early: it would then close with 0, as above, and not with
    // Progression.
    Tap("GateView/Close");
    bool buttonsShown = false;
    bool thirdMarkShown = false;
    // Watched at every step, since both parts are visible only while the view lives. The closed
    // state is tested first, because Part needs a view that still exists.
    EXPECT_TRUE(StepUntil(
        [&] {
            if (shown->HasClosed())
                return true;
            buttonsShown |= Part("Buttons")->IsActiveSelf();
            thirdMarkShown |= Part("Key3")->Find("Mark")->IsActiveSelf();
            return false;
        },
        3));
    EXPECT_TRUE(shown->ClosedWith(GateView::Progression));
    EXPECT_FALSE(buttonsShown);
    EXPECT_TRUE(thirdMarkShown);
}

TEST_F(MapPopupsTest, AnOpenGateThatIsShownAgainStartsOverAndABuyClosedWithoutAResultBuysNothing)
{
    const auto gates = ReachGate();
    // Three keys complete the gate, and showing it in that state sets the count back to 0.
    for (int key = 0; key < 3; ++key)
        gates->AddKey({});
    gates->SetHasPendingKey(false);
    Show<GateView>();
    EXPECT_EQ(gates->CurrentGateKeys(), 0);
    EXPECT_EQ(TextOf("Description"), "Collect 3 keys to unlock the gate");

    // More than enough money, so a missing purchase below cannot be due to a lack of coins.
    inventory->SetAmount("Coin", 500, {});
    Tap("GateView/Buy");
    SettleViews();
    const auto views = ui::UIViewManager::Instance();
    // Closes everything except the gate view, so the view opened by Buy ends without a result.
    // That must count as a refusal: the gate stays locked and the 500 coins stay.
    views->CloseAll({shown->View()});
    SettleViews();
    EXPECT_FALSE(shown->HasClosed());
    EXPECT_FALSE(gates->CurrentGateComplete());
    EXPECT_EQ(inventory->Coins(), 500);

    // One key of three leaves two to collect, which shows that counting goes on from the reset
    // value.
    gates->AddKey({});
    gates->SetHasPendingKey(false);
    Tap("GateView/Close");
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
    Show<GateView>();
    EXPECT_EQ(TextOf("Description"), "Collect 2 more keys to unlock the gate");
}

TEST_F(MapPopupsTest, TheUnlockedGateIsCelebratedAndItsButtonsCloseApart)
{
    // Each button needs a fresh view, since either one closes it. The different results let the
    // caller tell them apart.
    for (const auto& [button, result] : {std::pair{"OK", 0}, std::pair{"Close", 1}})
    {
        Show<GateUnlockedView>();
        EXPECT_EQ(TextOf("Description"), "Congratulations! You unlocked the gate!");
        EXPECT_EQ(TextOf("OK"), "Ok");
        Tap(std::string("GateUnlockedView/") + button);
        ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }, 2));
        EXPECT_TRUE(shown->ClosedWith(result));
    }
}

// Has no constructor that boots: OverrideConfiguration has to run before BootGame, so each test
// does both in that order.
class UnlimitedLivesViewTest : public BootedGameTest
{};

TEST_F(UnlimitedLivesViewTest, TheSmallestTaggedPackAndTheWholeHoursAreNamed)
{
    // 93600 seconds are 26 hours of 3600 seconds, the number in the expected text.
    OverrideConfiguration("LivesConfig", R"({"LifeRegenerationTime": 1200, "InfiniteLivesDurationInSeconds": 93600,
        "LevelRequiredForInfiniteLivesPopup": 10000, "NotLoggedInMaxlives": 5, "LoggedInMaxlives": 8})");
    // "Large" has the tag within a comma-separated list, so it counts, but its 2500 coins exceed
    // the 1000 of "Medium". "Small" has fewer coins still, yet no tag, so the text names 1000.
    OverrideConfiguration("ShopConfig", R"({"ShopItems": [
        {"Identifier": "Large", "IAPIdentifier": "large", "Tag": "big,unlimitedLives", "InventoryItems": [{"Type": "Coin", "Amount": 2500}]},
        {"Identifier": "Medium", "IAPIdentifier": "medium", "Tag": "unlimitedLives", "InventoryItems": [{"Type": "Coin", "Amount": 1000}]},
        {"Identifier": "Small", "IAPIdentifier": "small", "InventoryItems": [{"Type": "Coin", "Amount": 100}]}]})");
    BootGame();
    StepSeconds(2);
    const auto popup = ui::UIViewManager::Instance()->ShowView<UnlimitedLivesView>();
    StepSeconds(1);
    ASSERT_FALSE(popup->HasClosed());
    EXPECT_EQ(popup->View()->Owner()->FindDescendant("Text")->GetComponent<ui::UILabel>()->Text(),
              "Buy 1000 or more coins and receive 26 hours of Unlimited Lives!");
}

TEST_F(UnlimitedLivesViewTest, UnlimitedLivesAreNotAdvertisedWithoutAPack)
{
    // The only pack lacks the tag, so the popup has no amount to name and closes by itself with 0,
    // without a tap.
    OverrideConfiguration("ShopConfig", R"({"ShopItems": [
        {"Identifier": "Small", "IAPIdentifier": "small", "InventoryItems": [{"Type": "Coin", "Amount": 100}]}]})");
    BootGame();
    StepSeconds(2);
    const auto popup = ui::UIViewManager::Instance()->ShowView<UnlimitedLivesView>();
    EXPECT_TRUE(StepUntil([&] { return popup->ClosedWith(0); }, 2));
}

TEST_F(UnlimitedLivesViewTest, ContinueOpensTheCoinShop)
{
    BootGame();
    StepSeconds(2);
    const auto popup = ui::UIViewManager::Instance()->ShowView<UnlimitedLivesView>();
    StepSeconds(1);
    Tap("UnlimitedLivesView/Continue");
    ASSERT_TRUE(StepUntil([&] { return popup->ClosedWith(0); }, 2));
    // The shop may appear only after the popup has closed, so it is waited for.
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(ui::UIViewManager::Instance()->FindView<ShopView>()); }, 2));
}

} // namespace fizzmere::popups
