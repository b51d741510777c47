/*
 * Plays the main map in a running game and checks what opens from it, how the avatar walks on
 * after a win, when popups run around that walk, where buttons and dots stand, and what the fonts
 * and the graphics card hold. MapTest's helpers bring a new player past the story, send the game
 * back to the map with a MapViewInitData and step frames until a condition holds. Fixtures that
 * change the configuration or the view's template do so before Start. ReturnWith comes back while
 * the start-up sequence may still be running, so tests that need a settled map wait for its end
 * themselves. The map is looked up anew after a switch, because a return may build another view.
 */
#include "map/MainMapView.h"

#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/level_dash/LevelDashMapButton.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "game/Game.h"
#include "level/analytics/Analytics.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "liveops/features/FeatureInstanceData.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/level_release/LevelReleaseFeatureActivation.h"
#include "map/MainMapButtonsView.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "map/avatars/PlayerAvatarMapLocation.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/popups/MapPopupManager.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "map/streaming/MapSegment.h"
#include "meta/achievements/AchievementsMapButton.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "popups/widgets/UISetup.h"
#include "purchases/offers/SpecialOfferSideButtons.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ReadableTexts.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/text/UIDynamicFont.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <fmt/format.h>

#include <set>

namespace fizzmere::map {
namespace {

using level::LevelProxy;
using level::MainProgressionManager;
using ui::UICamera;

/// Notes what the map looks like when the popups of its location run: "pre:0" has the avatar beside dot 0.
template <PopupLocation Where>
struct Witness : IMapPopup
{
    // Each location has a string of its own, since every instantiation of the template has its own
    // static member.
    static inline std::string seen;

    // Adds its routine without any condition, so a missing note means that the flow did not get as
    // far as this popup.
    void TryShowPopup(int, PopupFlow& flow) override { flow.AddPopup(Look()); }

    Routine Look();
};

/// The main map after a normal boot. A test may prepare the configuration and the view's template first.
struct MapTest : EngineTest
{
    /// A new player first plays the story, after which the map offers the second level.
    static void Start()
    {
        game::StartGame();
        drive::Driver driver(false);
        drive::LevelPlayer(driver).PlayStory();
        // After the story the game offers the next level in LevelStartView, which has to be closed
        // before the map is free. The last wait covers both the start-up sequence and that dialog,
        // as a test would otherwise begin with input off or a view in front.
        WaitFor("LevelStartView");
        PressBack();
        WaitFor("MainMapView");
        ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning() && !Shows("LevelStartView"); }));
    }

    static std::vector<std::string> Views()
    {
        const auto& views = ui::UIViewManager::Instance();
        // There is no view manager before the boot has made one. An empty list then lets Shows and
        // WaitFor be polled from the start.
        return views ? views->GetViewNameStack() : std::vector<std::string>();
    }

    static bool Shows(const std::string& view) { return std::ranges::count(Views(), view) > 0; }

    static void WaitFor(const std::string& view)
    {
        // A failed ASSERT leaves this helper but not its caller, which goes on with the failure
        // recorded. The view's name in the message tells which wait ran out.
        ASSERT_TRUE(StepUntil([&] { return Shows(view); })) << view;
        SettleViews();
    }

    static Weak<MainMapView> Map() { return ui::UIViewManager::Instance()->FindView<MainMapView>(); }
    static MapAvatar& Avatar() { return *Map()->Avatars().PlayerAvatar(); }
    // The index counts from 0, so Level(1) is the second level.
    static LevelProxy Level(int index) { return LevelProxy(MapIdentifier::Main, {index}); }

    /// As a won level sends the player back: the new level is both shown and focused.
    static void WinAndReturn(int index)
    {
        // The progress has to be made before the map appears, because the map places the avatar by
        // it. WinAndReturn(0) completes the first level, arrives on Level(1) and lets the avatar
        // walk from dot 0 to dot 1.
        MainProgressionManager::Instance()->Developer_CompleteLevels(index, 1, false);
        ReturnWith({Level(index + 1), Level(index + 1), "normal", true});
    }

    /// Until the map has appeared and its start-up sequence has begun.
    static void ReturnWith(const MapViewInitData& arrival)
    {
        const auto& views = ui::UIViewManager::Instance();
        // Shared with the handler, not captured by reference: if the ASSERT below returns early,
        // the handler is still subscribed and would otherwise write to a variable that is gone.
        const auto appeared = std::make_shared<bool>(false);
        // Waits for the event because the old map may still be on the view stack, where its name
        // would satisfy a check by Shows at once. The flag keeps its value once set, so another
        // view that appears later does not clear it.
        const EventToken token = views->ViewWillAppear.Subscribe(
            [appeared](ui::UIView& view) { *appeared = *appeared || dynamic_cast<MainMapView*>(&view); });
        views->FadeAndSwitchView<MainMapView>({Any(arrival)});
        ASSERT_TRUE(StepUntil([appeared] { return *appeared; }));
        views->ViewWillAppear.Unsubscribe(token);
        SettleViews();
        // One more frame lets the start-up sequence begin. Without it, a wait for the end of the
        // sequence could succeed before the sequence had started.
        Step();
    }

    static void SwitchAway()
    {
        ui::UIViewManager::Instance()->FadeAndSwitchView<popups::FizzmereLogoView>();
        // Waits until the map can no longer be found, so a test can count on its having left.
        ASSERT_TRUE(StepUntil([] { return !Map(); }));
        SettleViews();
    }

    /// Beside the dot, on its side that faces the middle of the screen.
    static bool StandsBeside(int dot)
    {
        // Avatar and dot are compared in the scroll root's coordinates; the camera is needed just
        // to tell which half of the screen the dot is in. For a dot at x = -200 in the left half,
        // the avatar is expected at x = -100, within 1. A dot exactly in the middle counts as
        // left.
        const MapStreamer& streamer = Map()->Streamer();
        const Vector3 dotAt = streamer.GetDotPosition(dot);
        const Vector3 at = Avatar().Owner()->LocalPosition();
        const Weak<Camera> camera = Map()->ViewCamera();
        const bool leftHalf =
            camera->WorldToViewportPoint(streamer.ScrollPanel()->ScrollRoot()->TransformPoint(dotAt)).x <= 0.5f;
        return std::abs(at.y - dotAt.y) < 1 && std::abs(at.x - dotAt.x - (leftHalf ? 100.0f : -100.0f)) < 1;
    }

    static void SetLives(int lives)
    {
        player_state::InventoryManager::Instance()->SetAmount(player_state::InventoryItem::Life, lives, {});
    }

    static Weak<MapDotBase> DotOf(int index)
    {
        // Searches the dots that the map has built at the moment, which are those of the part on
        // show. The result is null for a level farther away.
        for (const Weak<MapDot>& dot : Map()->Owner()->GetComponentsInChildren<MapDot>())
            if (dot->Level().Index() == index)
                return dot;
        return nullptr;
    }
};

template <PopupLocation Where>
Routine Witness<Where>::Look()
{
    // After a win of level 0 the farthest level is 1: "pre:0" then means that the avatar has not
    // walked yet and "post:1" that it has arrived. A note of -1 means that it stands at neither
    // dot. Input that is off during the popup shows in the note too.
    const int farthest = MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex();
    const int dot = MapTest::StandsBeside(farthest)       ? farthest
                    : MapTest::StandsBeside(farthest - 1) ? farthest - 1
                                                          : -1;
    seen += fmt::format("{}{}:{} ", Where == PopupLocation::PreProgress ? "pre" : "post",
                        UICamera::InputDisabled() ? "(input off)" : "", dot);
    // Makes the function a coroutine, one that ends without taking a frame.
    co_return;
}

struct MainMap : MapTest
{
    // Runs in the constructor, so the constructors of derived fixtures already find the map on
    // show.
    MainMap() { Start(); }
};

TEST_F(MainMap, OnlyTheQuitButtonQuits)
{
    PressBack();
    WaitFor("MessageBoxView");
    SaveScreenshot("quit-dialog");
    Tap("MessageBoxView/Button1");
    StepSeconds(1);
    EXPECT_FALSE(Engine::IsQuitRequested());

    PressBack();
    WaitFor("MessageBoxView");
    // The views in the list are the ones that stay open. The dialog is closed without an answer,
    // and that must not count as a wish to quit.
    ui::UIViewManager::Instance()->CloseAll({Map(), ui::UIViewManager::Instance()->FindView<MainMapButtonsView>()});
    StepSeconds(1);
    EXPECT_FALSE(Shows("MessageBoxView"));
    EXPECT_FALSE(Engine::IsQuitRequested());

    PressBack();
    WaitFor("MessageBoxView");
    Tap("MessageBoxView/Button0");
    EXPECT_TRUE(StepUntil(Engine::IsQuitRequested));
}

TEST_F(MainMap, ABoughtGateOpensTheWayOn)
{
    const auto gates = foundation::ManagerRepository::Get<level::IGateManager>();
    // Completes one level after another until the player stands on a gate, and has the gate
    // manager update after each. The bound of 24 ends the loop if no gate turns up.
    for (int index = 0; !gates->PlayerOnGate() && index < 24; ++index)
    {
        MainProgressionManager::Instance()->Developer_CompleteLevels(index, 1, false);
        gates->UpdateGate();
    }
    const level::LevelProxy gate = gates->GetCurrentGate();
    player_state::InventoryManager::Instance()->AddCoins(1000, {});

    // The level behind the gate is still closed here. Asking for it must not keep the gate from
    // opening its own view with the next call.
    Map()->TryOpenLevel(gate.NextLevel());
    Map()->TryOpenLevel(gate);
    WaitFor("GateView");
    Tap("GateView/Buy");
    WaitFor("BuyShopItemView");
    Tap("BuyShopItemView/Buy");
    WaitFor("GateUnlockedView");
    Tap("GateUnlockedView/OK");
    StepSeconds(5);
    // Buying the gate moves the farthest unlocked level past it, and the input that the walk took
    // must be back by now.
    EXPECT_EQ(Map()->FarthestUnlockedLevel(), gate.NextLevel());
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(MainMap, AWinWalksTheAvatarOnWithInputOff)
{
    // Does by hand what WinAndReturn does, because that helper lets the views settle first and
    // could miss the start of the walk, which this test measures.
    MainProgressionManager::Instance()->Developer_CompleteLevels(0, 1, false);
    ui::UIViewManager::Instance()->FadeAndSwitchView<MainMapView>(
        {Any(MapViewInitData{Level(1), Level(1), "normal", true})});
    ASSERT_TRUE(StepUntil([] { return Map() && Map()->Avatars().IsAvatarAnimating(Avatar()); }));
    EXPECT_TRUE(StandsBeside(0));
    SaveScreenshot("first-win-walk-start");
    int framesOff = 0;
    // Counts the frames with input off, at 60 a second. The walk has to take 2.7 to 2.9 seconds,
    // which is 162 to 174 frames. The limit of 600 frames ends the loop if input does not come
    // back.
    while (UICamera::InputDisabled() && framesOff < 600)
    {
        Step();
        ++framesOff;
        if (framesOff == 90)
            SaveScreenshot("first-win-mid-walk");
    }
    EXPECT_NEAR(framesOff / 60.0f, 2.8f, 0.1f);
    EXPECT_TRUE(StandsBeside(1));

    // A fresh map opens the next level once its sequence is over.
    WaitFor("LevelStartView");
}

TEST_F(MainMap, AWinAfterAQuitStillStartsFromTheLevelBefore)
{
    MainProgressionManager::Instance()->Developer_CompleteLevels(2, 1, false);
    // The arrival names no level, so the map has to work from the progress alone. With the levels
    // through index 2 completed, the farthest is 3, and the avatar starts one dot before it.
    ReturnWith({LevelProxy(), LevelProxy(), "normal", true});
    EXPECT_TRUE(StandsBeside(2));
    ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));
    EXPECT_TRUE(StandsBeside(3));
}

TEST_F(MainMap, HidingTheMapMidWalkLeavesInputOnAndTheAvatarFree)
{
    WinAndReturn(0);
    ASSERT_TRUE(StepUntil([] { return Map()->Avatars().IsAvatarAnimating(Avatar()); }));
    StepSeconds(1);
    // Held weakly, since the map may be destroyed by the switch. The last check accepts that; a
    // map that still exists must not take its interrupted sequence as shown.
    const Weak<MainMapView> leaving = Map();
    SwitchAway();
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_FALSE(leaving && leaving->StartupSequenceWasShown());
}

TEST_F(MainMap, AnAvatarMoveFreesTheAvatarHoweverItEnds)
{
    MapAvatarController& avatars = Map()->Avatars();

    // Ended early, on the same dot.
    avatars.LockPlayerAvatarPositionUntilAnimation();
    // A move from a dot to itself ends early. It still has to release the lock, or
    // UpdatePlayerAvatar(5) would leave the avatar where it was.
    RunToEnd(avatars.MovePlayerAvatar(3, 3));
    avatars.UpdatePlayerAvatar(5);
    EXPECT_TRUE(StandsBeside(5));

    // Cut short.
    avatars.LockPlayerAvatarPositionUntilAnimation();
    const auto fiber = New<Fiber>(avatars.MovePlayerAvatar(5, 6));
    StepSeconds(1);
    EXPECT_TRUE(avatars.IsAvatarAnimating(Avatar()));
    EXPECT_TRUE(UICamera::InputDisabled());
    // Terminating the fiber in the middle of the move has to undo what the move holds: the
    // animation mark, the disabled input and the lock on the position. The update to dot 2 shows
    // that the lock is gone.
    fiber->Terminate();
    EXPECT_FALSE(avatars.IsAvatarAnimating(Avatar()));
    EXPECT_FALSE(UICamera::InputDisabled());
    avatars.UpdatePlayerAvatar(2);
    EXPECT_TRUE(StandsBeside(2));
}

TEST_F(MainMap, TapsOpenOnlyWhatIsOpenAndAskForALifeFirst)
{
    // Completing the levels through index 2 opens index 3, while 5 stays closed. With no lives
    // left, an open level answers with NoMoreLivesView and a closed one with nothing.
    MainProgressionManager::Instance()->Developer_CompleteLevels(2, 1, false);
    SetLives(0);

    Map()->TryOpenLevel(Level(5));
    StepSeconds(1);
    EXPECT_FALSE(Shows("NoMoreLivesView"));

    Map()->Streamer().DebugMapDotClick(DotOf(3));
    WaitFor("NoMoreLivesView");
    // The life has to be there before the view closes, because closing it goes on to the level
    // when the player can play again.
    SetLives(1);
    ui::UIViewManager::Instance()->FindView<popups::NoMoreLivesView>()->Close();
    WaitFor("LevelStartView");
}

TEST_F(MainMap, TheEndOfHardLevelsRedrawsTheDots)
{
    const Weak<ui::UILabel> number = DotOf(1)->Owner()->GetComponentInChildren<ui::UILabel>();
    ASSERT_TRUE(number);
    const std::string shown = number->Text();
    // A text that the map would not write itself. A redraw shows by bringing the real number back.
    number->SetText("stale");

    const auto deactivated = [](const std::string& type) {
        auto feature = New<liveops::FeatureData>();
        feature->type = type;
        // Raised directly on the event, without any feature having been active. The label is
        // checked without a step in between, so the redraw happens within the handler.
        liveops::FeatureManager::Instance()->OnFeatureDeactivated.Raise(New<liveops::ActivatedFeatureInstanceData>(
            New<liveops::FeatureInstanceCustomData>(), New<liveops::FeatureInstanceActivationData>(feature, 0)));
    };
    // The end of a feature of another type must leave the dots as they are, so the stale text
    // remains.
    deactivated("level-dash");
    EXPECT_EQ(number->Text(), "stale");
    deactivated("hard-levels");
    EXPECT_EQ(number->Text(), shown);
}

TEST_F(MainMap, TheLivesCounterOffersLivesOnlyWhenThereAreNone)
{
    // With lives to spare, the tap is answered all the same: the counter squeezes and sounds as a button does.
    ASSERT_GT(player_state::InventoryManager::Instance()->Lives(), 0);
    const Weak<SceneObject> counter =
        ui::UIViewManager::Instance()->FindOverlay<popups::LivesOverlay>()->lifeBar->Owner();
    // The same clip that normal buttons use, so finding it on a playing source proves the sound of
    // a button and not just any sound.
    const Ref<SoundClip> click = popups::UISetup::Instance()->soundButtonNormal.sound.clip;
    ASSERT_TRUE(click);
    Tap("LivesOverlay/Lives");
    // Checked right after the tap, while the counter is squeezed. One second later its scale must
    // be back at 1.
    EXPECT_LT(counter->LocalScale().x, 0.95f);
    EXPECT_TRUE(std::ranges::any_of(Scene::FindComponents<SoundSource>(), [&](const Weak<SoundSource>& source) {
        return source->IsPlaying() && source->GetClip() == click;
    }));
    StepSeconds(1);
    EXPECT_NEAR(counter->LocalScale().x, 1, 1e-3);
    EXPECT_FALSE(Shows("NoMoreLivesView"));

    SetLives(0);
    Tap("LivesOverlay/Lives");
    WaitFor("NoMoreLivesView");
}

TEST_F(MainMap, TheCoinCounterOpensTheShopAndClosesItAgain)
{
    Tap("CurrencyOverlay/Coins");
    WaitFor("ShopView");
    SettleViews();
    Tap("CurrencyOverlay/Coins");
    ASSERT_TRUE(StepUntil([] { return !Shows("ShopView"); }));
    SettleViews();
    // A third tap shows that the counter follows the shop's state and opens it again after it was
    // closed this way.
    Tap("CurrencyOverlay/Coins");
    WaitFor("ShopView");
}

TEST_F(MainMap, TheSideButtonsStandInTheirColumnAndAnswerTaps)
{
    const Weak<MainMapButtonsView> buttons = ui::UIViewManager::Instance()->FindView<MainMapButtonsView>();
    const Weak<meta::AchievementsMapButton> trophy = buttons->ButtonsArea()->FindButton<meta::AchievementsMapButton>();
    ASSERT_TRUE(trophy);
    EXPECT_TRUE(trophy->Owner()->IsActiveSelf());
    // The view's origin is in its middle, so a negative x puts the button on the left side.
    EXPECT_LT(trophy->Owner()->LocalPosition().x, 0);
    Tap("AchievementsMapButton");
    WaitFor("AchievementsView");
}

/// The most side buttons that the live features show at once, every one of them shown: on the left the map's own
/// seven and the level dash's, on the right the like-us button, the piggy bank and one for each of the three offers
/// that the sample schedule runs at once.
struct CrowdedMainMap : MainMap
{
    CrowdedMainMap() { ShowEverySideButton(); }

    /// Again after the map has come back, with new buttons.
    void ShowEverySideButton()
    {
        buttons = ui::UIViewManager::Instance()->FindView<MainMapButtonsView>();
        area = buttons->ButtonsArea();
        // The level dash button tells whether this map already got the extra buttons. The template
        // brings neither it nor the offers, so a new map needs them once, while a second call on
        // the same map must not add them again.
        if (!area->FindButton<events::LevelDashMapButton>())
        {
            const Weak<events::LevelDashMapButton> dash =
                Instantiate(Resources::Require<events::LevelDashMapButton>("LevelDash/MapButton"), area->Owner());
            dash->Init([] { return std::string("00:14:56"); }, [] { return true; });
            area->InitButton(*dash);
            for (int offer = 0; offer < 3; ++offer)
            {
                const Weak<purchases::offers::SpecialOfferSideMapButton> button =
                    Instantiate(Resources::Require<purchases::offers::SpecialOfferSideMapButton>(
                                    "SpecialOffers/SpecialOfferSideButton"),
                                area->Owner());
                button->SetTimeLeft("23:59:59");
                // As the offers' controllers register them, by the size of their element.
                area->InitButton(button->Owner(), button->Side(), ui::GetElementSize(*button->Owner()),
                                 [](const Ref<Object>&) { return true; });
            }
        }
        // Collected anew each time, as the objects of an earlier map are gone with it. The left
        // side holds 7 + 1 = 8 buttons and the right 1 + 1 + 3 = 5, so `column` ends up with 13.
        left.clear();
        right.clear();
        for (const Weak<SideMapButton>& button : area->FindButtons<SideMapButton>())
        {
            area->Show(button->Owner(), false, false);
            (button->Side() == SideMapButton::AreaSide::Left ? left : right).push_back(button->Owner());
        }
        column = left;
        column.insert(column.end(), right.begin(), right.end());
    }

    /// What stands at the bottom of the screen and in its top corners, each with the view that it belongs to.
    std::vector<std::pair<Weak<ui::UIView>, Weak<SceneObject>>> Fixed() const
    {
        const auto& views = ui::UIViewManager::Instance();
        const Weak<ui::UIView> lives = views->FindOverlay<popups::LivesOverlay>();
        const Weak<ui::UIView> coins = views->FindOverlay<popups::CurrencyOverlay>();
        return {{buttons, buttons->Owner()->FindDescendant("Warning")},
                {buttons, buttons->Owner()->FindDescendant("Settings")},
                {buttons, buttons->Owner()->FindDescendant("DailyQuest")},
                {buttons, buttons->Owner()->FindDescendant("Tournament")},
                {lives, lives->Owner()->FindDescendant("Lives")},
                {coins, coins->Owner()->FindDescendant("Coins")}};
    }

    // Weak, because the map's views may be replaced on a return. ShowEverySideButton must run
    // again after that before these are used.
    Weak<MainMapButtonsView> buttons;
    Weak<SideButtonsArea> area;
    std::vector<Weak<SceneObject>> left, right, column;
};

// The path keeps its dots between the columns of side buttons, so that wherever the map comes to rest, with every
// side button shown, no dot lies under one, on a standing screen or a lying one.
TEST_F(CrowdedMainMap, ItsDotsLieBetweenTheColumnsOfSideButtons)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        for (int level = 0; level < 25; ++level)
        {
            SCOPED_TRACE(fmt::format("{}x{}, resting on level {}", screen.x, screen.y, level + 1));
            Map()->Streamer().FocusCameraOnLevel(level);
            Step(2);
            // The map builds the dots of the part that it shows.
            std::vector<Weak<SceneObject>> dots;
            for (const Weak<MapDotBase>& dot : Map()->Owner()->GetComponentsInChildren<MapDotBase>())
                dots.push_back(dot->Owner());
            // Without dots the check below would find nothing covered and pass for no reason.
            EXPECT_GE(dots.size(), 4u);
            for (const std::string& covered : MarksUnderParts(*Map(), dots, *buttons, column))
                ADD_FAILURE() << covered;
        }
    }
}

// Each side button, with its badges and timer, keeps to its place in its column, off the other side buttons, off the
// buttons at the bottom and the counters in the top corners, and on the screen. A lying screen's column has room for
// six; the rest stand in a second column beside it.
TEST_F(CrowdedMainMap, TheSideButtonsKeepOffEachOtherAndOnTheScreen)
{
    ASSERT_EQ(left.size(), 8u);
    ASSERT_EQ(right.size(), 5u);
    // Its badge as the support team's answers show it, and the warning that a newer version of the game holds the
    // player's settings.
    buttons->Owner()->FindDescendant("SupportBadge")->SetActive(true);
    // The warning is placed at the origin of its slot and takes the layer of the view, so that it
    // is drawn and measured together with the other parts.
    const Weak<SceneObject> warning = Instantiate(Resources::Require<SceneObject>("UserSettings/IncompatibilityWidget"),
                                                  buttons->Owner()->FindDescendant("Warning"));
    warning->SetLocalPosition({});
    warning->SetLayerRecursively(buttons->Owner()->Layer());
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        SaveScreenshot(fmt::format("crowded-map-{}x{}", screen.x, screen.y));
        // Positions in the view are measured from its middle, so the visible area reaches from
        // -half to half on both axes.
        const Vector2 half = buttons->GetElementSize() / 2.f;
        std::set<float> columns;
        for (const Weak<SceneObject>& button : column)
        {
            columns.insert(button->LocalPosition().x);
            std::vector<Weak<SceneObject>> pieces;
            for (const Weak<ui::UIElement>& piece : button->GetComponentsInChildren<ui::UIElement>())
            {
                pieces.push_back(piece->Owner());
                const Bounds box = BoxInView(*buttons, *piece->Owner(), piece->Size());
                EXPECT_TRUE(box.min.x >= -half.x && box.max.x <= half.x && box.min.y >= -half.y && box.max.y <= half.y)
                    << piece->Owner()->Path() << " is off the screen";
            }
            std::vector<Weak<SceneObject>> others;
            // The button itself is left out, since its own pieces naturally lie over it.
            std::ranges::copy_if(column, std::back_inserter(others),
                                 [&](const auto& other) { return other != button; });
            for (const std::string& covered : MarksUnderParts(*buttons, pieces, *buttons, others))
                ADD_FAILURE() << covered;
            for (const auto& [view, part] : Fixed())
                for (const std::string& covered : MarksUnderParts(*buttons, pieces, *view, {part}))
                    ADD_FAILURE() << covered;
        }
        // On a standing screen each side is one column. On a lying one a column holds six, so the
        // eight buttons on the left need two and the five on the right one, which makes three
        // different x positions.
        EXPECT_EQ(columns.size(), screen.x > screen.y ? 3u : 2u);
    }
}

// Wherever the map opens, its level's dot comes to rest clear of every side button, of the buttons at the bottom and
// of the counters in the top corners, though other dots may lie under them until the player scrolls.
TEST_F(CrowdedMainMap, ALevelsDotComesToRestClearOfTheButtonsAndCounters)
{
    for (const Vector2Int& screen : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        Screen::Resize(screen.x, screen.y);
        SettleViews();
        for (int level = 0; level < 25; ++level)
        {
            SCOPED_TRACE(fmt::format("{}x{}, opened on level {}", screen.x, screen.y, level + 1));
            // Arrives without a level to show and without a win, so just the focused level decides
            // where the map comes to rest.
            ReturnWith({{}, Level(level), "normal", false});
            ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));
            // The return may have built new buttons, so the extras are added and the lists
            // collected again before anything is measured.
            ShowEverySideButton();
            ASSERT_EQ(column.size(), 13u);
            const Weak<MapDotBase> dot = DotOf(level);
            // A null or hidden dot would count as uncovered, so the dot has to be on show before
            // the check means anything.
            ASSERT_TRUE(dot && dot->Owner()->IsActiveInHierarchy());
            std::vector<std::string> covered = MarksUnderParts(*Map(), {dot->Owner()}, *buttons, column);
            for (const auto& [view, part] : Fixed())
                std::ranges::move(MarksUnderParts(*Map(), {dot->Owner()}, *view, {part}), std::back_inserter(covered));
            for (const std::string& fault : covered)
                ADD_FAILURE() << fault;
        }
    }
}

TEST_F(MainMap, TheMarkerLeadsBackToAnAvatarScrolledOutOfSight)
{
    const Weak<PlayerAvatarMapLocation> location = Map()->Owner()->GetComponentInChildren<PlayerAvatarMapLocation>();
    const Weak<SceneObject> marker = location->PlayerAvatar()->Owner();
    const Weak<ui::UIScrollablePanel> panel = Map()->Streamer().ScrollPanel();
    // Scrolls far enough that the avatar leaves the screen and gives the marker a second to
    // appear. A tap on the marker needs it active.
    const auto scrollAway = [&] {
        panel->SetScroll({0, -2500});
        StepSeconds(1);
        ASSERT_TRUE(marker->IsActiveSelf());
    };

    EXPECT_FALSE(marker->IsActiveSelf());
    scrollAway();
    Tap("PlayerAvatarMapLocation/MapAvatar");
    Step();
    EXPECT_TRUE(UICamera::InputDisabled());
    // Input is still off about 0.9 seconds after the tap and on again after about 1.1, so the
    // scroll back takes close to one second.
    StepSeconds(0.9f);
    EXPECT_TRUE(UICamera::InputDisabled());
    StepSeconds(0.2f);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_FALSE(marker->IsActiveSelf());
    // As far as the map's bottom edge allows.
    EXPECT_NEAR(panel->ActualScrollOffset().y, -std::max(Avatar().Owner()->LocalPosition().y, panel->Size().y / 2), 1);

    // An avatar that is still out of sight when the scroll ends keeps the marker wanted; once it is back in view the
    // marker, already sent away, stays out of sight.
    scrollAway();
    const Vector3 home = Avatar().Owner()->LocalPosition();
    Tap("PlayerAvatarMapLocation/MapAvatar");
    Step();
    // Moved while the scroll is running, so that the scroll ends where the avatar no longer is.
    Avatar().Owner()->SetLocalPosition(home + Vector3(0, 4000, 0));
    StepSeconds(1.2f);
    EXPECT_FALSE(marker->IsActiveSelf());
    Avatar().Owner()->SetLocalPosition(home);
    // Looks at each single frame, because a marker that flashed up for one frame would escape a
    // check after a whole second.
    for (int frame = 0; frame < 60; ++frame)
    {
        Step();
        ASSERT_FALSE(marker->IsActiveSelf()) << "frame " << frame;
    }

    // Switched off mid-scroll, it gives input back where it stands.
    scrollAway();
    Tap("PlayerAvatarMapLocation/MapAvatar");
    StepSeconds(0.3f);
    // Input has to come back within this very call. Nothing steps an inactive object afterwards,
    // so input would otherwise stay off for good.
    location->Owner()->SetActive(false);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(MainMap, TheRetrieverAnswersFromTheMomentItIsAsked)
{
    const auto retriever = New<MapAvatarControllerDataRetriever>(
        &Map()->Streamer(), [] { return MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex(); }, true);
    // The story has completed the first level.
    EXPECT_EQ(retriever->GetFarthestUnlockedLevel(), 1);
    // The retriever was made before this progress, yet it answers 4 right after: it calls the
    // function it was given on each question and keeps no copy.
    MainProgressionManager::Instance()->Developer_CompleteLevels(3, 1, false);
    EXPECT_EQ(retriever->GetFarthestUnlockedLevel(), 4);

    const Vector3 last = Map()->Streamer().GetDotPosition(Map()->MaxAvailableLevel());
    // An index beyond the end of the map is answered with the position of the last available dot.
    EXPECT_EQ(retriever->GetDotPosition(100000), last);
    // The main map shows the other racers; an event map, which passes false, shows no one else.
    EXPECT_TRUE(retriever->CanShowOtherAvatars());
    EXPECT_FALSE(
        New<MapAvatarControllerDataRetriever>(&Map()->Streamer(), [] { return 0; }, false)->CanShowOtherAvatars());
    // Without a cloud user the answers are an empty id, -1 for the dot and no VIP status, so
    // callers get a value and not an exception.
    EXPECT_EQ(retriever->GetCloudDeviceId(), "");
    EXPECT_EQ(retriever->GetDotIndexForCloudUser(std::nullopt), -1);
    EXPECT_FALSE(retriever->GetVIPStatusForCloudUser(std::nullopt));
}

TEST_F(MainMap, TheMapIsTheMainAnalyticsContext)
{
    // Set to another context first, so that the check can succeed only if the map's return sets
    // its own. The contexts are compared by address.
    level::Analytics::ChangeContexts(&level::MasterContext::Gate);
    ReturnWith({Level(0), Level(0), "normal", false});
    EXPECT_EQ(&level::Analytics::Instance()->GetMasterContext(), &level::MasterContext::Main);
}

TEST_F(MainMap, DotsTakeNoTapsWhileTheMapSettles)
{
    WinAndReturn(0);
    ASSERT_TRUE(Map()->IsStartupSequenceRunning());
    // With no lives, a tap that got through would bring up NoMoreLivesView. Its absence after a
    // second therefore shows that the dot ignored the tap.
    SetLives(0);
    Map()->Streamer().DebugMapDotClick(DotOf(0));
    StepSeconds(1);
    EXPECT_FALSE(Shows("NoMoreLivesView"));
}

TEST_F(MainMap, CratesShowUntilTheirLevelIsReached)
{
    std::vector<Weak<MapCrate>> crates = Map()->Owner()->GetComponentsInChildren<MapCrate>(Inactive::Include);
    ASSERT_FALSE(crates.empty());
    const Weak<MapCrate> crate = crates.front();
    const int until = crate->showUntilLevelNumber;
    ASSERT_GT(until, 2);
    // The crate hides by switching off the object of its skeleton and stays active itself. The
    // search has to include inactive objects, or a hidden crate would give null.
    const auto shown = [](const Weak<MapCrate>& of) {
        return of->Owner()->GetComponentInChildren<SkeletonPlayer>(Inactive::Include)->Owner()->IsActiveSelf();
    };

    // The crate's number counts from 1, the indexes from 0. For a crate until level 10, completing
    // index 7 makes index 8 the farthest, which is level 9, so the crate still shows. The win
    // below completes index 8 and reaches level 10. The check that `until` is above 2 keeps the
    // index from going below 0.
    MainProgressionManager::Instance()->Developer_CompleteLevels(until - 3, 1, false);
    Map()->UpdateAll();
    EXPECT_TRUE(shown(crate));

    // Unlocking its level hides it, but not on the visit right after the win.
    WinAndReturn(until - 2);
    // Fetched again, since the return may have built a new map with crates of its own.
    const Weak<MapCrate> after = Map()->Owner()->GetComponentsInChildren<MapCrate>(Inactive::Include).front();
    EXPECT_TRUE(shown(after));
    Map()->UpdateAll();
    EXPECT_FALSE(shown(after));
}

/// Other players, each on a dot of their own choosing.
struct Crowd : MapAvatarController::IAvatarsInfoProvider
{
    explicit Crowd(std::vector<int> dots) : dots(std::move(dots)) {}

    int GetAvatarsCount() const override { return static_cast<int>(dots.size()); }
    // at() throws for an index outside the crowd, so a wrong question from the controller shows up
    // as an error and not as a stray dot.
    int GetDotIndexForAvatar(int index) const override { return dots.at(static_cast<std::size_t>(index)); }
    int GetAvatarFrameTemplateIndex() const override { return 7; }
    int GetExtraAvatarFrameTemplateIndex() const override { return -1; }
    std::optional<accounts::CloudUser> GetCloudUser(int) const override { return std::nullopt; }
    // The ids differ by index, as avatars without a cloud user have nothing else here to tell them
    // apart.
    std::string GetDeviceId(int index) const override { return fmt::format("friend-{}", index); }

    std::vector<int> dots;
};

/// The main map's retriever, but one that shows the crowd.
struct CrowdRetriever : MapAvatarControllerDataRetriever
{
    using MapAvatarControllerDataRetriever::MapAvatarControllerDataRetriever;

    bool CanShowOtherAvatars() const override { return true; }
    std::optional<std::vector<Ref<MapAvatarController::IAvatarsInfoProvider>>> GetAvatarsList() const override
    {
        return crowd;
    }

    std::vector<Ref<MapAvatarController::IAvatarsInfoProvider>> crowd;
};

struct OtherAvatars : MainMap
{
    /// Lays out the crowd on dots of the main map, with this cap.
    void Show(std::vector<int> dots, int cap)
    {
        const auto retriever = New<CrowdRetriever>(
            &Map()->Streamer(), [] { return MainProgressionManager::Instance()->GetFarthestUnlockedLevelIndex(); },
            true);
        retriever->crowd.push_back(New<Crowd>(std::move(dots)));
        MapAvatarController& avatars = Map()->Avatars();
        // Set before the avatars are laid out, because the layout reads it. The tests pass -1 for
        // no cap.
        avatars.MaxAllowedAvatarsPerDot = cap;
        // Puts the crowd's retriever in place of the map's own, so the next update draws the
        // crowd.
        avatars.Initialize(retriever);
        avatars.UpdateOtherAvatars();
        Step();
        const Weak<SceneObject> root = Map()->Streamer().ScrollPanel()->ScrollRoot();
        for (const Weak<SceneObject>& child : root->Children())
            if (child->Name() == "friendAvatarRoot")
                others = child;
    }

    std::vector<Vector3> Positions() const
    {
        std::vector<Vector3> positions;
        for (const Weak<MapAvatar>& avatar : others->GetComponentsInChildren<MapAvatar>())
            positions.push_back(avatar->Owner()->LocalPosition());
        return positions;
    }

    // Tells three states apart: "none" when there is no counter, "(+0)" in parentheses when it
    // exists but is hidden, and "+2" when it shows.
    std::string Counter() const
    {
        const Weak<ExtraAvatar> counter = others->GetComponentInChildren<ExtraAvatar>(Inactive::Include);
        if (!counter)
            return "none";
        const std::string text = counter->Owner()->GetComponentInChildren<ui::UILabel>(Inactive::Include)->Text();
        return counter->Owner()->IsActiveSelf() ? text : "(" + text + ")";
    }

    Weak<SceneObject> others;
};

TEST_F(OtherAvatars, NoMapShowsThemByItself)
{
    Map()->Avatars().UpdateOtherAvatars();
    Step();
    // The map's own retriever has no other players to offer. A root without children passes, and
    // so does a map without that root.
    for (const Weak<SceneObject>& child : Map()->Streamer().ScrollPanel()->ScrollRoot()->Children())
        if (child->Name() == "friendAvatarRoot")
            EXPECT_TRUE(child->Children().empty());
}

TEST_F(OtherAvatars, ACappedDotDrawsSomeAndCountsTheRest)
{
    // Three avatars fit under a cap of three, so the counter is there but hidden at +0.
    Show({5, 5, 5}, 3);
    EXPECT_EQ(Counter(), "(+0)");
    // Five avatars under the same cap: three are drawn and the counter says +2.
    Show({5, 5, 5, 5, 5}, 3);
    const std::vector<Vector3> at = Positions();
    ASSERT_EQ(at.size(), 3u);
    // The row may run to the left or to the right, so its direction is read from the first two.
    // Along it the avatars stand at 0, 50 and 100, and each lies 0.1 deeper than the one before,
    // which makes 0.2 for the third.
    const float side = at[1].x > at[0].x ? 1.0f : -1.0f;
    EXPECT_NEAR(at[1].x - at[0].x, side * 50, 1e-3f);
    EXPECT_NEAR(at[2].x - at[0].x, side * 100, 1e-3f);
    EXPECT_NEAR(at[2].z - at[0].z, 0.2f, 1e-3f);
    EXPECT_NEAR(at[0].z, Map()->Streamer().GetDotPosition(5).z + MapAvatarController::FriendAvatarZOffset + 2, 1e-3f);
    EXPECT_EQ(Counter(), "+2");
}

TEST_F(OtherAvatars, WithoutACapTheyFanOutAndShrink)
{
    // The player's own avatar counts on the farthest dot, so the first other one there is the second.
    Show({1, 4}, -1);
    const std::vector<Vector3> at = Positions();
    ASSERT_EQ(at.size(), 2u);
    const Vector3 dot = Map()->Streamer().GetDotPosition(1);
    EXPECT_NEAR(std::abs(at[0].x - dot.x), 145, 1e-3f);
    const std::vector<Weak<MapAvatar>> drawn = others->GetComponentsInChildren<MapAvatar>();
    // The avatar on dot 1 is second after the player, the one on dot 4 is first on its dot. One
    // place further back costs 0.1 of the scale.
    EXPECT_NEAR(drawn[1]->Owner()->LocalScale().x - drawn[0]->Owner()->LocalScale().x, 0.1f, 1e-3f);
    EXPECT_EQ(Counter(), "none");
}

/// Witnesses at both ends of the walk, the one before of the given kind.
struct MainMapPopups : MapTest
{
    static void Prepare(PopupType before)
    {
        // The witnesses need names in the registry before the configuration below refers to them
        // by these names.
        TypeModule& module = TypeRegistry::Global().Module("tests");
        module.Add<Witness<PopupLocation::PreProgress>>("PreWitness");
        module.Add<Witness<PopupLocation::PostProgress>>("PostWitness");
        // The game's own popups stay, and are not due.
        BootedGameTest::OverrideConfiguration("PopupConfig",
                                              fmt::format(R"({{"maxPopupSequence": 3, "popupConfigDatas": [
                {{"popupClassName": "PlayerConsentPopup", "enabled": false}},
                {{"popupClassName": "BonusDropManager", "enabled": false}},
                {{"popupClassName": "BoosterManager", "enabled": false}},
                {{"popupClassName": "LivesManager", "enabled": false}},
                {{"popupClassName": "DailyQuestManager", "enabled": false}},
                {{"popupClassName": "UserSupportNewMessagesPopup", "enabled": false}},
                {{"popupClassName": "AdFreePeriodEndManager", "enabled": false}},
                {{"popupClassName": "TournamentManager", "enabled": false}},
                {{"popupClassName": "LevelRushStartedPopup", "enabled": false}},
                {{"popupClassName": "LevelRushEndedPopup", "enabled": false}},
                {{"popupClassName": "LevelRushRewardPopup", "enabled": false}},
                {{"popupClassName": "LevelRushStartupPopup", "enabled": false}},
                {{"popupClassName": "LevelRushLocalStartedPopup", "enabled": false}},
                {{"popupClassName": "TreasureHuntEndPopup", "enabled": false}},
                {{"popupClassName": "TreasureHuntStartPopup", "enabled": false}},
                {{"popupClassName": "TreasureHuntSessionStartPopup", "enabled": false}},
                {{"popupClassName": "OneLifeChallengeEndPopup", "enabled": false}},
                {{"popupClassName": "OneLifeChallengeStartPopup", "enabled": false}},
                {{"popupClassName": "OneLifeChallengeSessionStartPopup", "enabled": false}},
                {{"popupClassName": "HotStreakStartPopup", "enabled": false}},
                {{"popupClassName": "HotStreakProgressPopup", "enabled": false}},
                {{"popupClassName": "HotStreakSessionPopup", "enabled": false}},
                {{"popupClassName": "StarTournamentEndedPopup", "enabled": false}},
                {{"popupClassName": "StarTournamentStartedPopup", "enabled": false}},
                {{"popupClassName": "StarTournamentOldEndedPopup", "enabled": false}},
                {{"popupClassName": "StarTournamentStarsRewardPopup", "enabled": false}},
                {{"popupClassName": "StarTournamentStartSessionPopup", "enabled": false}},
                {{"popupClassName": "MainMapHardLevelsCompletedPopup", "enabled": false}},
                {{"popupClassName": "MainMapHardLevelsExpiredPopup", "enabled": false}},
                {{"popupClassName": "MainMapHardLevelsReachedPopup", "enabled": false}},
                {{"popupClassName": "MainMapHardLevelsReminderPopup", "enabled": false}},
                {{"popupClassName": "SpecialOfferNewOfferPopup", "enabled": false}},
                {{"popupClassName": "SpecialOfferStartSessionPopup", "enabled": false}},
                {{"popupClassName": "PiggyBankTutorialPopup", "enabled": false}},
                {{"popupClassName": "PiggyBankFreeOpenPopup", "enabled": false}},
                {{"popupClassName": "LevelDashStartPopup", "enabled": false}},
                {{"popupClassName": "LevelDashStartSessionPopup", "enabled": false}},
                {{"popupClassName": "LevelDashEndPopup", "enabled": false}},
                {{"popupClassName": "LevelDashPreviousEndPopup", "enabled": false}},
                {{"popupClassName": "VipUnlockedPopup", "enabled": false}},
                {{"popupClassName": "VipReminderPopup", "enabled": false}},
                {{"popupClassName": "SurveyNormalPopup", "enabled": false}},
                {{"popupClassName": "XperiaGiftPopupManager", "enabled": false}},
                {{"popupClassName": "LiveVersionUpdateManager", "enabled": false}},
                {{"popupClassName": "PreWitness", "enabled": true, "isUrgent": true, "location": 1, "type": {}}},
                {{"popupClassName": "PostWitness", "enabled": true, "isUrgent": true, "location": 2, "type": 0}}]}})",
                                                          static_cast<int>(before)));
        // The game starts after the override, so it boots with this configuration. The witnesses
        // can be registered only afterwards, as the popup manager comes with the game.
        Start();
        MapPopupManager::Instance()->RegisterPopupObject(New<Witness<PopupLocation::PreProgress>>());
        MapPopupManager::Instance()->RegisterPopupObject(New<Witness<PopupLocation::PostProgress>>());
        Witness<PopupLocation::PreProgress>::seen.clear();
    }

    static std::string Seen() { return Witness<PopupLocation::PreProgress>::seen; }
    static std::string SeenAfter() { return Witness<PopupLocation::PostProgress>::seen; }

    static void WinAndSettle()
    {
        WinAndReturn(0);
        ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));
        // Gives whatever follows the sequence time to open. The tests that expect no
        // LevelStartView would otherwise look too early.
        StepSeconds(1);
    }
};

TEST_F(MainMapPopups, TheWalkComesBetweenThePopupsBeforeAndAfterIt)
{
    Prepare(PopupType::Normal);
    WinAndSettle();
    // The first witness saw the avatar still at dot 0 and the second at dot 1. Neither note
    // contains "(input off)", so input was on while the popups ran, although the walk between them
    // takes it.
    EXPECT_EQ(Seen() + "| " + SeenAfter(), "pre:0 | post:1 ");
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(MainMapPopups, BlockingPopupsStopWhatComesAfterThem)
{
    Prepare(PopupType::BlockOtherPopups);
    WinAndSettle();
    EXPECT_EQ(Seen() + "| " + SeenAfter(), "pre:0 | ");
    // This type stops the later popups and the opening of the next level, but the avatar still
    // walks.
    EXPECT_TRUE(StandsBeside(1));
    EXPECT_FALSE(Shows("LevelStartView"));
}

TEST_F(MainMapPopups, ABlockedFlowSkipsTheWalkToo)
{
    Prepare(PopupType::BlockFlow);
    WinAndSettle();
    EXPECT_EQ(Seen() + "| " + SeenAfter(), "pre:0 | ");
    // Here the avatar is still at the dot of the level before, which sets this type apart from
    // BlockOtherPopups.
    EXPECT_TRUE(StandsBeside(0));
    EXPECT_FALSE(Shows("LevelStartView"));
}

// The templates keep the level's sheets alive, but the card holds them only while a screen draws them.
TEST_F(MainMap, TheLevelsPicturesLeaveTheGraphicsCardBeforeTheMapsSegmentsComeBack)
{
    GraphicsDevice device;
    // The device takes in a frame only when it is told to draw one. Frames that pass without this
    // leave what it holds unchanged.
    const auto stepDrawing = [&device] {
        Step();
        device.Draw(Graphics::Frame());
    };
    // Counts the segments whose shipped texture has a size on the card. The result is 0 while
    // there is no map, so the loop below can poll it during the switch.
    const auto heldSegments = [&device] {
        int held = 0;
        if (Map())
            for (const Weak<MapSegment>& segment : Map()->Owner()->GetComponentsInChildren<MapSegment>())
                if (const Ref<Material> material = segment->TextureQuad()->GetMaterial())
                    held += material->MainTexture()->IsShipped() && device.HeldSize(*material->MainTexture()).x > 0;
        return held;
    };
    stepDrawing();
    ASSERT_GT(heldSegments(), 0);

    // Holding the texture keeps it alive after the level, so the card can still be asked about it.
    // The test is about the card's copy and not about the texture itself.
    const Ref<Texture> board = Resources::Require<SpriteSheet>("Board/Sprites")->GetTexture();
    level::Flow::Start(New<level::NormalLevelFlow>(Level(1), true));
    // The second level's tutorial waits over its board.
    drive::Driver driver(false);
    drive::LevelPlayer(driver).WaitForBoard();
    stepDrawing();
    ASSERT_GT(device.HeldSize(*board).x, 0) << "the level does not draw its board";

    Tap("GameView/Pause");
    WaitFor("PauseMenuView");
    Tap("PauseMenuView/Quit");
    // Stops at the first frame in which the card holds a segment, because that is the moment when
    // the level's board must already be gone. After 600 frames it gives up.
    for (int frame = 0; frame < 600 && heldSegments() == 0; ++frame)
        stepDrawing();
    ASSERT_GT(heldSegments(), 0) << "the map does not come back";
    EXPECT_EQ(device.HeldSize(*board), Vector2Int()) << "the card holds the level's board beside the map";
}

/// The glyphs that only the screen before showed leave the fonts as the map comes in, and every label on show prints
/// again from what the fonts hold now.
TEST_F(MainMap, ComingBackStartsTheFontsOverAndItsLabelsPrintAgain)
{
    const Ref<Font> font = Resources::Require<ui::UIDynamicFont>("Fonts/Main")->engineFont;
    SwitchAway();
    // What a level might leave behind: glyphs at a size that the map never prints.
    font->RequestCharacters(u"QW", 23, {2, 2});
    // Makes sure that the glyph was really printed; otherwise its absence later would prove
    // nothing.
    ASSERT_GT(font->FindGlyph(u'Q', 23, {2, 2})->uv.width, 0);

    ReturnWith({Level(1), Level(1), "normal", false});
    ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));
    // The font still answers for the glyph after starting over, but with an empty rectangle, which
    // means that it has no place in the texture.
    EXPECT_EQ(font->FindGlyph(u'Q', 23, {2, 2})->uv, Rect());
    EXPECT_EQ(font->FindGlyph(u'W', 23)->uv, Rect());

    struct Printed
    {
        Weak<ui::UILabel> label;
        std::string text;
        std::vector<Vector2> uvs;
    };
    // Copies what the labels print now. If a label still used places from before the fonts started
    // over, printing it again would give other coordinates than this copy.
    std::vector<Printed> printed;
    for (const Weak<ui::UILabel>& label : Scene::FindComponents<ui::UILabel>())
        if (label->GetMesh() && label->GetMesh()->VertexCount() > 0)
            printed.push_back({label, label->Text(), label->GetMesh()->uvs});
    ASSERT_GT(printed.size(), 5u);
    // A label that printed before the fonts started over would print elsewhere now.
    for (const Printed& each : printed)
        each.label->MarkAsChanged();
    Step();
    // Labels that are gone, or whose text or number of vertices changed during the step, are
    // passed over, since their coordinates may differ for a good reason.
    for (const Printed& each : printed)
        if (each.label && each.label->Text() == each.text && each.label->GetMesh()->uvs.size() == each.uvs.size())
            EXPECT_EQ(each.label->GetMesh()->uvs, each.uvs) << each.label->Owner()->Path();
}

// A window 540 pixels wide shows the map's segments at 1.78 texels a pixel, so the card holds them at a third of their
// memory.
TEST_F(MainMap, TheMapsSegmentsAreHeldAtTheSizeThatTheWindowShowsThem)
{
    Screen::Resize(540, 960);
    GraphicsDevice device;
    for (int frame = 0; frame < 3; ++frame)
    {
        Step();
        device.Draw(Graphics::Frame());
    }
    int held = 0;
    for (const Weak<MapSegment>& segment : Map()->Owner()->GetComponentsInChildren<MapSegment>())
        if (const Ref<Material> material = segment->TextureQuad()->GetMaterial())
        {
            Texture& texture = *material->MainTexture();
            const Vector2Int size = device.HeldSize(texture);
            // Segments that the card does not hold, and textures that are not shipped ones, have
            // no size to check. `held` counts the rest, so that the test can't pass without having
            // measured any.
            if (!texture.IsShipped() || size.x == 0)
                continue;
            ++held;
            // At 1.78 texels a pixel a side shrinks to 1 / 1.78, about 0.56, and the area to about
            // 0.32, just under the limit of 0.34. The next check is the lower bound: a texture
            // 1000 texels wide must keep at least 556, and 562 are needed for one texel a pixel.
            EXPECT_LE(size.x * size.y, texture.Width() * texture.Height() * 0.34) << size.x << "x" << size.y;
            EXPECT_GE(size.x, texture.Width() / 1.8) << "fewer texels than pixels";
        }
    EXPECT_GT(held, 0);
}

/// A map that is built once and comes back from its pool.
struct PooledMainMap : MapTest
{
    PooledMainMap()
    {
        viewTemplate = Resources::Require<MainMapView>("Views/MainMapView");
        // Changed on the template before the game starts, so that the first map is already made
        // with a pool.
        viewTemplate->poolingAmount = 1;
        Start();
    }

    Ref<MainMapView> viewTemplate;
};

TEST_F(PooledMainMap, ComesBackFromItsPoolReadyToWalk)
{
    const Weak<MainMapView> first = Map();
    SwitchAway();
    WinAndReturn(0);
    // The same object as before the switch, so what an earlier visit left in it has to be reset
    // before this arrival.
    EXPECT_EQ(Map(), first);
    EXPECT_TRUE(StandsBeside(0));
    ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));
    EXPECT_TRUE(StandsBeside(1));

    // Only the first appearance opens a level by itself.
    StepSeconds(1);
    EXPECT_FALSE(Shows("LevelStartView"));
}

TEST_F(PooledMainMap, ATapOpensOneViewAfterTheMapWasHiddenWhileItSettled)
{
    WinAndReturn(0);
    ASSERT_TRUE(Map()->IsStartupSequenceRunning());
    // Hides the map while its sequence still runs, so the pooled view comes back from an
    // interrupted visit.
    SwitchAway();
    ReturnWith({Level(1), Level(1), "normal", false});
    ASSERT_TRUE(StepUntil([] { return !Map()->IsStartupSequenceRunning(); }));

    SetLives(0);
    Map()->Streamer().DebugMapDotClick(DotOf(1));
    WaitFor("NoMoreLivesView");
    StepSeconds(1);
    // The count has to be exactly one: a tap handler left over from the interrupted visit would
    // open the view a second time.
    EXPECT_EQ(std::ranges::count(Views(), "NoMoreLivesView"), 1);
}

TEST_F(PooledMainMap, IsBuiltAnewOnceALevelReleaseHasStarted)
{
    const Weak<MainMapView> first = Map();
    const auto features = liveops::FeatureManager::Instance();
    // The release starts at 900, so at a server time of 1000 it has already begun and can be
    // activated.
    features->ServerTimeUpdated(1000);
    auto release = New<liveops::FeatureData>();
    release->id = "level-release-1";
    release->type = "level-release";
    release->startUnixTime = 900;
    release->metaData = JsonMap::Of({{"maxAvailableHumanNumber", 30}});
    release->metaVersion = 3;
    liveops::SynchronizationData data;
    data.cloudAvailableFeatures = {release};
    features->OnReceiveFeaturesFromServer(data);

    SwitchAway();
    ASSERT_TRUE(foundation::ManagerRepository::Get<liveops::ILevelReleaseFeatureActivation>()->HasActiveFeature());
    // The weak reference is empty, so the pool let go of the old map and did not keep it for the
    // next visit. The return then has to build a new one.
    EXPECT_FALSE(first);
    WinAndReturn(0);
    EXPECT_TRUE(Map());
}

} // namespace
} // namespace fizzmere::map
