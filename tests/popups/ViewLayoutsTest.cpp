#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "core/types/Type.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/settings/Settings.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "game/Game.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "map/MainMapButtonsView.h"
#include "map/elements/MapDot.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/dialogs/PlayWithFriendsView.h"
#include "popups/rewards/AddToInventoryView.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "popups/rewards/RewardView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/rewards/StarTournamentStartView.h"
#include "popups/rewards/SurveyRewardView.h"
#include "popups/rewards/TicketEarnedView.h"
#include "popups/rewards/XperiaGiftView.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/DialogFrame.h"
#include "popups/widgets/LivesOverlay.h"
#include "purchases/shop/BuyShopItemView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/ReadableTexts.h"
#include "tests/support/ShippedViews.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace fizzmere::popups {
namespace {

using namespace player_state;
using namespace ui;

class ViewLayoutsTest : public BootedGameTest, public testing::WithParamInterface<Vector2Int>
{
protected:
    void SetUp() override
    {
        BootGame();
        views = UIViewManager::Instance();
        InventoryManager::Instance()->SetAmount("Coin", 1000, {});
        Screen::Resize(GetParam().x, GetParam().y);
        SettleViews();
    }

    std::string Shot(std::string_view name) const { return fmt::format("{}-{}x{}", name, GetParam().x, GetParam().y); }

    /// Shows the view, lets it come to rest, checks its texts and closes it.
    template <class T>
    void Check(std::string_view name, ViewParameters parameters = {})
    {
        const auto shown = views->ShowView<T>(std::move(parameters));
        SettleViews();
        ExpectReadable(shown->View(), Shot(name));
        views->CloseAll();
        SettleViews();
    }

    Weak<UIViewManager> views;
};

TEST_P(ViewLayoutsTest, DialogsAreReadable)
{
    Check<MessageBoxView>("MessageBoxView", {"Not enough coins", "You need 250 more coins.", "OK"});
    Check<MessageBoxView>(
        "MessageBoxView-icon",
        {"Leave the level?", "You will lose a life, and the boosters that you took.", "Stay", "Leave", "heart"});
    Check<AskForReviewView>("AskForReviewView");
    Check<PlayWithFriendsView>("PlayWithFriendsView");
    Check<TutorialMessageView>("TutorialMessageView");
    Check<FizzmereLogoView>("FizzmereLogoView");
    Check<NoInternetErrorView>("NoInternetErrorView",
                               {"No connection", "Check your connection to the internet and try again.", "Retry"});
    Check<ProgressView>("ProgressView", {"Signing in"});
}

TEST_P(ViewLayoutsTest, TheLoadingScreenIsReadable)
{
    Check<LoadingScreenView>("LoadingScreenView");
}

TEST_P(ViewLayoutsTest, ShopViewsAreReadable)
{
    const auto shop = Built<IShopManager>();
    Check<purchases::BuyShopItemView>("BuyShopItemView-booster", {Any(*shop->GetShopItem("ShopItemBoosterBomb"))});
    Check<purchases::BuyShopItemView>("BuyShopItemView-gate", {Any(*shop->GetShopItem("ShopItemUnlockGate"))});
}

TEST_P(ViewLayoutsTest, RewardViewsAreReadable)
{
    InventoryManager::Instance()->SetAmount("BoosterBomb", 10, {});
    const auto shown = GiveItemsFlow::ShowGiveItemsView(
        {{"Coin", 250}, {"BoosterBomb", 3}, {"UnlimitedLives", 5400}, {"Life", 2}}, "Purchase successful");
    StepSeconds(0.3f);
    ExpectReadable(shown->View(), Shot("RewardView"));

    // Into the booster bar, which has slid in by then.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(views->FindView<AddToInventoryView>()); }));
    StepSeconds(2.6f);
    ExpectReadable(views->FindView<AddToInventoryView>(), Shot("AddToInventoryView"));
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));

    const auto gifts = views->ShowView<GiveRewardsView>();
    gifts->View()->Initialize("A gift from the team");
    const auto fiber = New<Fiber>(gifts->View()->GiveRewardsAndClose({{"Coin", 50}, {"BoosterBomb", 2}}));
    StepSeconds(0.7f);
    ExpectReadable(gifts->View(), Shot("GiveRewardsView"));
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
}

TEST_P(ViewLayoutsTest, FeatureRewardAndStartViewsAreReadable)
{
    const std::vector<ItemAmount> prize{{"Coin", 250}, {"BoosterBomb", 1}, {"BoosterRocket", 2}};
    Check<LevelDashRewardView>("LevelDashRewardView", {Any(events::LevelDashConfig::Reward{2, prize})});
    Check<StarTournamentRewardView>("StarTournamentRewardView", {Any(events::StarTournamentConfig::Reward{1, prize})});
    Check<StarTournamentStartView>("StarTournamentStartView", {Any(true)});
    Check<SurveyRewardView>("SurveyRewardView",
                            {Any(liveops::surveys::SurveyRewardData{"Thanks for telling us what you think!", prize})});
    Check<TicketEarnedView>("TicketEarnedView", {Any(events::TournamentRank::Silver)});
    Check<ReviewRewardView>("ReviewRewardView");
    Check<XperiaGiftView>("XperiaGiftView", {Any(prize)});
}

TEST_P(ViewLayoutsTest, SurveyViewsAreReadable)
{
    using namespace liveops::surveys;
    const auto surveys = foundation::ManagerRepository::Get<SurveyManager>();
    const auto intro = views->ShowView<SurveyIntroView>();
    intro->View()->Initialize("Would you tell us what you think of Fizzmere?",
                              {{"Sure!", "continue"}, {"Not now", "cancel"}}, surveys);
    SettleViews();
    ExpectReadable(intro->View(), Shot("SurveyIntroView"));
    views->CloseAll();
    SettleViews();

    const std::vector<SurveyAnswerData> standard{{"Disagree"}, {"Neither agree nor disagree"}, {"Agree"}};
    std::vector<SurveyAnswerData> withMaybe = standard;
    withMaybe.push_back({"Maybe"});
    SurveyGroupData group{"The levels", "How do you feel about these?", {}};
    for (const char* statement :
         {"I understand what each level asks of me.", "The levels feel different from each other."})
        group.questions.push_back({statement, standard});
    group.questions.push_back({"I would tell a friend about Fizzmere.", withMaybe});
    group.questions.push_back({"I would play more levels every day.", withMaybe});
    const auto questionnaire = views->ShowView<SurveyQuestionnaireView>();
    questionnaire->View()->Initialize({group, group}, surveys, surveys->Localizations());
    SettleViews();
    ExpectReadable(questionnaire->View(), Shot("SurveyQuestionnaireView"));
    views->CloseAll();
    SettleViews();
}

// While a booster is aimed, its explanation lies across the top in portrait and stands at the side in landscape, where
// the panel is half as wide: in both, its texts stay off the panel's border.
TEST_P(ViewLayoutsTest, TheBoosterViewKeepsItsTextsOffItsBorder)
{
    constexpr float Border = 16;
    int explained = 0;
    for (const Ref<BoosterMetaData>& booster : InventoryManager::Instance()->GetAllMetaDataOf<BoosterMetaData>())
    {
        const auto definition = board::FZBoosterMetaData::Of(booster->Id());
        if (!definition || definition->selectionHelpText.empty())
            continue;
        SCOPED_TRACE(booster->Id());
        ++explained;
        const auto shown = views->ShowView<board::BoosterView>();
        shown->View()->UpdateSelectionText(*definition);
        SettleViews();
        ExpectReadable(shown->View(), Shot("BoosterView-" + booster->Id()));

        const Weak<SceneObject> root = shown->View()->Owner()->FindDescendant("Root");
        const Bounds panel = BoxInView(*shown->View(), *root, root->GetComponent<UIElement>()->Size());
        for (const DrawnText& text : TextsOf(shown->View()))
            EXPECT_TRUE(text.drawn.min.x > panel.min.x + Border && text.drawn.max.x < panel.max.x - Border &&
                        text.drawn.min.y > panel.min.y + Border && text.drawn.max.y < panel.max.y - Border)
                << text.path << " reaches the border";
        views->CloseAll();
        SettleViews();
    }
    EXPECT_GT(explained, 0);
}

/// The buttons of the view that a player can see and tap and that nothing answers: no handler of their tap, and no
/// described method of that name on their receiver. A map's dots are answered by the map that holds them.
std::vector<std::string> DeadButtons(const UIView& view)
{
    std::vector<std::string> dead;
    for (const Weak<UIButton>& button : view.Owner()->GetComponentsInChildren<UIButton>())
    {
        const Weak<BoxCollider> collider = button->Owner()->GetComponent<BoxCollider>();
        // Its squeeze, which answers every tap, does not count.
        const Weak<AnimatedButton> squeeze = button->Owner()->GetComponent<AnimatedButton>();
        const int squeezes = squeeze && squeeze->IsEnabled() ? 1 : 0;
        if (!collider || !collider->IsEnabled() || button->Clicked.SubscriberCount() > squeezes ||
            button->Owner()->GetComponent<map::MapDotBase>())
            continue;
        const auto answers = [&](const Ref<Component>& component) {
            const Type* type = FindTypeOf(*component);
            return type && type->FindMethod(button->methodName);
        };
        const Weak<SceneObject> receiver = button->receiver;
        if (!receiver || button->methodName.empty() || std::ranges::none_of(receiver->ComponentList(), answers))
            dead.push_back(button->Owner()->Path());
    }
    return dead;
}

/// The parts of the view's dialog frames, such as the ears over the ribbon, that reach off the screen.
std::vector<std::string> FramesOffTheScreen(const UIView& view)
{
    const Vector2 half = view.GetElementSize() / 2.f;
    std::vector<std::string> off;
    for (const Weak<DialogFrame>& frame : view.Owner()->GetComponentsInChildren<DialogFrame>())
        for (const Weak<UIElement>& part : frame->Owner()->GetComponentsInChildren<UIElement>())
        {
            const Bounds box = BoxInView(view, *part->Owner(), part->Size());
            if (box.min.x < -half.x || box.max.x > half.x || box.min.y < -half.y || box.max.y > half.y)
                off.push_back(fmt::format(
                    "{} reaches {:.0f} units off the screen", part->Owner()->Path(),
                    std::max({-half.x - box.min.x, box.max.x - half.x, -half.y - box.min.y, box.max.y - half.y})));
        }
    return off;
}

/// A screen of a phone and the language that it speaks.
struct Phone
{
    Vector2Int size;
    std::string locale = "en_US";

    /// As the gallery names its pictures: "540x960", and "540x960-de" in German.
    std::string Name() const
    {
        const std::string screen = fmt::format("{}x{}", size.x, size.y);
        return locale.starts_with("en") ? screen : screen + "-" + locale.substr(0, 2);
    }
};

/// Expects the view's texts to be readable, its buttons to answer their taps and its frames to stay on the screen.
void ExpectWhole(const Weak<UIView>& view, const std::string& shot, bool scrolls = false)
{
    ExpectReadable(view, shot, scrolls);
    // The lives among friends: a popup that no flow of the game shows, whose asking is not built.
    const auto unbuilt = [](const std::string& path) { return path.ends_with("GetMoreLivesView/Dialog/Ask"); };
    for (const std::string& button : DeadButtons(*view))
        if (!unbuilt(button))
            ADD_FAILURE() << shot << ": " << button << " does nothing when tapped";
    for (const std::string& part : FramesOffTheScreen(*view))
        ADD_FAILURE() << shot << ": " << part;
}

/// The map as it is shown now on the phone: the map itself, which scrolls, the buttons over it and the counters in its
/// corners, each view a picture of its own, "MAP-MainMapButtonsView-540x960".
void ExpectTheMapWhole(std::string_view map, const Phone& phone)
{
    const Weak<UIViewManager> views = UIViewManager::Instance();
    std::vector<Weak<UIView>> shown;
    for (int index = 0; index < views->StackCount(); ++index)
        shown.push_back(views->GetAtIndex(index));
    shown.push_back(views->FindOverlay<LivesOverlay>());
    shown.push_back(views->FindOverlay<CurrencyOverlay>());
    std::vector<std::string> names;
    for (const Weak<UIView>& view : shown)
    {
        if (!view || !view->Owner()->IsActiveInHierarchy() || std::ranges::count(names, view->Owner()->Name()))
            continue;
        names.push_back(view->Owner()->Name());
        SCOPED_TRACE(names.back());
        ExpectWhole(view, fmt::format("{}-{}-{}", map, names.back(), phone.Name()), names.back() == "MainMapView");
    }
    for (const char* part : {"MainMapView", "MainMapButtonsView", "LivesOverlay", "CurrencyOverlay"})
        EXPECT_EQ(std::ranges::count(names, part), 1) << part << " is not shown on the " << map;
}

/// The whole game as the driver plays it, on the map of a new player: every view that it ships, shown as the driver's
/// `show` shows it, with the sample that the gallery pictures.
class EveryViewLayoutTest : public EngineTest, public testing::WithParamInterface<Phone>
{
protected:
    EveryViewLayoutTest()
    {
        Settings::Set("LOCALE", GetParam().locale);
        game::StartGame();
        drive::RunLine(driver, "wait MainMapView");
        drive::RunLine(driver, fmt::format("resize {} {}", GetParam().size.x, GetParam().size.y));
        drive::RunLine(driver, "settle");
    }

    std::string Shot(std::string_view view) const { return fmt::format("{}-{}", view, GetParam().Name()); }

    /// Expects the texts of the topmost of the shown views of that name to be readable.
    void ExpectShownReadable(const std::string& view)
    {
        SCOPED_TRACE(view);
        const std::vector<Weak<SceneObject>> shown = drive::FindActive(view);
        ASSERT_FALSE(shown.empty()) << view << " is not shown";
        ExpectReadable(shown.back()->GetComponent<UIView>(), Shot(view));
    }

    /// The same, with the picture named after the view and the phone.
    void ExpectWhole(const Weak<UIView>& view, const std::string& name, bool scrolls = false) const
    {
        popups::ExpectWhole(view, Shot(name), scrolls);
    }

    /// Plays the new player's story to its end, the first level's start view, and closes that view.
    void PlayTheStory()
    {
        for (const char* line : {"story", "wait LevelStartView", "settle", "back", "settle"})
            drive::RunLine(driver, line);
    }

    drive::Driver driver{false};
};

TEST_P(EveryViewLayoutTest, EveryShippedViewIsReadable)
{
    int checked = 0;
    for (const std::string& view : ShippedViews())
    {
        SCOPED_TRACE(view);
        if (view == "MainMapView")
            continue; // Beneath every other.
        try
        {
            drive::RunLine(driver, "show " + view);
            drive::ThrowEscapedErrors();
        }
        catch (const std::exception& error)
        {
            // The views of a level, the story and the event inspector: the cases below and the gallery go there.
            EXPECT_THAT(error.what(), testing::HasSubstr("cannot be shown on its own")) << error.what();
            continue;
        }
        // As the gallery pictures them, once a banner has slid in. Those that close by themselves, as the rewards'
        // views do once their rewards have flown, are still on show by then: one that is not has texts that nothing
        // checks.
        drive::RunLine(driver, "frames 60");
        const std::string name = view.substr(view.rfind('/') + 1);
        const std::vector<Weak<SceneObject>> shown = drive::FindActive(name);
        if (const Weak<UIView> open = shown.empty() ? nullptr : shown.back()->GetComponent<UIView>())
        {
            ExpectWhole(open, name, name.ends_with("MapView"));
            ++checked;
            open->Close();
        }
        else
            ADD_FAILURE() << view << " is not on the screen once shown";
        drive::RunLine(driver, "frames 60");
    }
    EXPECT_GT(checked, 100);
}

/// The map that a new player comes to once the story is over, with nothing going on: its level numbers, the captions
/// of its buttons and its counters.
TEST_P(EveryViewLayoutTest, TheIdleMapIsReadable)
{
    PlayTheStory();
    ExpectTheMapWhole("map", GetParam());
}

/// The developers' inspector of the logged events, which opens on a view of its own over the map, with the events of
/// the story.
TEST_P(EveryViewLayoutTest, TheEventInspectorIsReadable)
{
    drive::RunLine(driver, "inspect-events record");
    PlayTheStory();
    drive::RunLine(driver, "inspect-events");
    drive::RunLine(driver, "settle");
    const std::vector<Weak<SceneObject>> shown = drive::FindActive("EventInspector");
    ASSERT_EQ(shown.size(), 1u);
    ExpectWhole(shown[0]->GetComponent<UIView>(), "EventView");
}

/// The views that only a level opens, reached as a player reaches them: the level's goals, the board, the pause menu
/// and the offer of more moves.
TEST_P(EveryViewLayoutTest, TheViewsOfALevelAreReadable)
{
    PlayTheStory();
    drive::RunLine(driver, "open-level 24");
    drive::RunLine(driver, "wait LevelObjectiveView");
    drive::RunLine(driver, "frames 60");
    ExpectShownReadable("LevelObjectiveView");
    drive::RunLine(driver, "frames 300");
    drive::RunLine(driver, "settle");
    ExpectShownReadable("GameView");
    drive::RunLine(driver, "back");
    drive::RunLine(driver, "wait PauseMenuView");
    drive::RunLine(driver, "settle");
    ExpectShownReadable("PauseMenuView");
    drive::RunLine(driver, "back");
    drive::RunLine(driver, "settle");
    drive::RunLine(driver, "play badly");
    drive::RunLine(driver, "wait OutOfMovesView 120");
    drive::RunLine(driver, "settle");
    ExpectShownReadable("OutOfMovesView");
}

/// The story's first and last pictures, which only the story opens: the first as a new player sees it once its panel
/// has come in, the last as the first level has been won.
TEST_P(EveryViewLayoutTest, TheStoryIsReadable)
{
    drive::RunLine(driver, "wait StoryIntroView 60");
    drive::RunLine(driver, "frames 600");
    ExpectShownReadable("StoryIntroView");
    // The panel's caption speaks of the dog, which it leaves in sight: below it on a tall screen, where the mound that
    // the dog stands in may reach under the panel, and beside it on a wide one.
    const Weak<UIView> intro = drive::FindActive("StoryIntroView").back()->GetComponent<UIView>();
    const Weak<SceneObject> dog = intro->Owner()->FindDescendant("Dog");
    const Weak<SceneObject> card = intro->Owner()->FindDescendant("Panel")->FindDescendant("Card");
    const Bounds drawnDog = dog->GetComponent<SkeletonPlayer>()->MeshToDraw()->CalculateBounds().Transformed(
        intro->Owner()->WorldToLocal() * dog->LocalToWorld());
    const Bounds panel = BoxInView(*intro, *card, card->GetComponent<UIElement>()->Size());
    const bool besides = drawnDog.max.x <= panel.min.x || drawnDog.min.x >= panel.max.x;
    const float covered =
        besides ? 0 : std::max(0.f, std::min(drawnDog.max.y, panel.max.y) - std::max(drawnDog.min.y, panel.min.y));
    EXPECT_LE(covered, drawnDog.Size().y / 10) << "the Play panel covers the dog";
    // Turned the other way once it is in, the screen still shows the whole panel.
    const Vector2Int size = GetParam().size;
    drive::RunLine(driver, size.x > size.y ? "resize 540 960" : "resize 1280 720");
    drive::RunLine(driver, "frames 2");
    const Vector2 screen = intro->Owner()->GetComponent<UIElement>()->Size();
    const Bounds turned = BoxInView(*intro, *card, card->GetComponent<UIElement>()->Size());
    EXPECT_TRUE(turned.min.x >= -screen.x / 2 && turned.max.x <= screen.x / 2 && turned.min.y >= -screen.y / 2 &&
                turned.max.y <= screen.y / 2)
        << "the Play panel has left the turned screen";
    drive::RunLine(driver, fmt::format("resize {} {}", size.x, size.y));
    drive::RunLine(driver, "frames 2");
    drive::RunLine(driver, "story outro");
    drive::RunLine(driver, "frames 180");
    ExpectShownReadable("StoryOutroView");
}

/// Each of the hot streak's badges holds its rewards, however many a tier gives.
TEST_P(EveryViewLayoutTest, TheHotStreakBadgesHoldTheirRewards)
{
    drive::RunLine(driver, "show FZMHotStreakProgressView");
    drive::RunLine(driver, "frames 60");
    const std::vector<Weak<SceneObject>> shown = drive::FindActive("FZMHotStreakProgressView");
    ASSERT_EQ(shown.size(), 1u);
    const UIView& view = *shown[0]->GetComponent<UIView>();
    std::size_t rewards = 0;
    for (const char* tier : {"Tier0", "Tier1", "Tier2"})
    {
        SCOPED_TRACE(tier);
        const std::string path = fmt::format("FZMHotStreakProgressView/Normal/{}/", tier);
        const std::vector<Weak<SceneObject>> markers = drive::FindActive(path + "Marker");
        const std::vector<Weak<SceneObject>> grids = drive::FindActive(path + "Grid");
        ASSERT_EQ(markers.size(), 1u);
        ASSERT_EQ(grids.size(), 1u);
        const Weak<SceneObject> marker = markers[0], grid = grids[0];
        const Bounds badge = BoxInView(view, *marker, marker->GetComponent<UIElement>()->Size());
        for (const Weak<SceneObject>& reward : grid->Children())
        {
            const Weak<UIElement> element = reward->GetComponent<UIElement>();
            if (!reward->IsActiveInHierarchy() || !element)
                continue;
            ++rewards;
            const Bounds box = BoxInView(view, *reward, element->Size());
            EXPECT_TRUE(box.min.x >= badge.min.x && box.max.x <= badge.max.x && box.min.y >= badge.min.y &&
                        box.max.y <= badge.max.y)
                << reward->Path() << " reaches past its badge";
        }
    }
    EXPECT_GE(rewards, 6u);
}

/// A feature map's bar puts its timer beside the lives, which it moves below its ribbon: the timer's clock and pill
/// keep off the lives on every screen.
TEST_P(EveryViewLayoutTest, TheFeatureMapsKeepTheirTimerOffTheLives)
{
    for (const char* bar : {"TreasureHuntMapButtonView", "OneLifeChallengeMapButtonView"})
    {
        SCOPED_TRACE(bar);
        drive::RunLine(driver, fmt::format("show {}", bar));
        drive::RunLine(driver, "frames 60");
        const std::vector<Weak<SceneObject>> shown = drive::FindActive(bar);
        const std::vector<Weak<SceneObject>> lives = drive::FindActive("LivesOverlay");
        ASSERT_FALSE(shown.empty());
        ASSERT_FALSE(lives.empty());
        const Weak<UIView> overlay = lives.back()->GetComponent<UIView>();
        const Weak<SceneObject> counter = overlay->Owner()->FindDescendant("Lives");
        ASSERT_TRUE(counter);
        for (const std::string& covered : MarksUnder(*overlay, {counter, counter->FindDescendant("Icon")},
                                                     *shown.back()->GetComponent<UIView>(), {"Time"}))
            ADD_FAILURE() << Shot(bar) << ": " << covered;
        shown.back()->GetComponent<UIView>()->Close();
        drive::RunLine(driver, "frames 60");
    }
}

/// Views share the sheet of the common sprites, which the graphics card holds at half size while nothing shows it
/// larger than that: a sprite that a view enlarges needs a bake at the size that it is shown, or a sheet of its own.
/// The way back from a level to the map loads the map's pictures beside the level's, so what its views hold counts
/// most. The tallest of the phones' screens shows the views at their largest.
class SharedSheetTest : public EveryViewLayoutTest
{};

TEST_P(SharedSheetTest, TheViewsOnTheWayBackToTheMapShowTheCommonSpritesAtHalfSize)
{
    const Ref<Texture> sheet = Resources::Require<SpriteSheet>("UI/Default")->GetTexture();
    for (const char* view : {"LevelFailedView", "LevelStartView"})
    {
        SCOPED_TRACE(view);
        drive::RunLine(driver, fmt::format("show {}", view));
        drive::RunLine(driver, "frames 60");
        // A card of its own, so that what an earlier view enlarged stays with that view.
        GraphicsDevice device;
        device.Draw(Graphics::Frame());
        EXPECT_EQ(device.HeldSize(*sheet), Vector2Int(sheet->Size()) / 2) << "a common sprite is shown larger";
        for (const Weak<SceneObject>& shown : drive::FindActive(view))
            if (const Weak<UIView> open = shown->GetComponent<UIView>())
                open->Close();
        drive::RunLine(driver, "frames 60");
    }
}

/// The map with every live feature that the stand-in backend's sample schedule runs, as the gallery's busy player sees
/// it: a player of level 10 who meets the schedule for the first time at a launch of its own, and at the next one goes
/// on to level 12, joins the VIP club through the store and wins that level, which starts the special offers and the
/// piggy bank; the map is checked at the launch after that. The player plays it once in each language, and the map then
/// turns to each of the gallery's screens.
class BusyMapLayoutTest : public EngineTest, public testing::WithParamInterface<std::string>
{
protected:
    BusyMapLayoutTest() { backend.Skip(600); }

    /// One launch of the game that plays these parts of a script, each a list of lines, and quits.
    void Launch(std::initializer_list<std::initializer_list<const char*>> parts)
    {
        RunInOwnProcess([&] {
            game::StartGame();
            drive::Driver driver{false};
            for (const auto& lines : parts)
                for (const char* line : lines)
                    drive::RunLine(driver, line);
            Engine::Shutdown();
        });
    }

    /// The device's language, set before the backend, which reads the device's profile, and the language with it, once
    /// for the whole run.
    struct Language
    {
        explicit Language(const std::string& locale) { Settings::Set("LOCALE", locale); }
    } language{GetParam()};
    StandInBackend backend;
};

TEST_P(BusyMapLayoutTest, TheMapWithEveryLiveFeatureIsReadable)
{
    // The bonus drops' button waits for the mark that their explanation was seen, which only an earlier game's saved
    // state brings.
    Launch({{"story", "wait LevelStartView", "settle", "back", "settle", "skip-to-level 10", "bonus-drops explained",
             "frames 60"}});
    backend.LoadSchedule(FIZZMERE_SOURCE_DIR "/tools/backend/schedule.json");
    Launch({{"wait MainMapView 60", "close-popups-until TournamentUnlockedView/Continue 90", "settle"},
            {"tap TournamentUnlockedView/Continue", "wait TournamentSelectView", "settle", "back", "settle"},
            {"frames 300", "close-popups"}});
    Launch(
        {{"wait MainMapView 60", "frames 200", "close-popups", "settle", "skip-to-level 12"},
         {"tap CurrencyOverlay/Coins", "wait ShopView", "settle", "tap ShopView/Vip"},
         {"wait VipProgramNotSubscriberView", "settle", "store answer approve", "tap VipProgramNotSubscriberView/Buy"},
         {"wait VipProgramSubscriberView", "settle", "tap VipProgramSubscriberView/Claim/Button", "frames 240"},
         {"settle", "tap VipProgramSubscriberView/Close", "settle", "tap ShopView/Close", "settle"},
         {"open-level 12", "frames 300", "settle", "play", "wait Next 90", "frames 120", "tap Next"},
         {"wait MainMapView 60", "frames 300", "close-popups", "settle", "frames 300", "close-popups", "settle"}});
    ASSERT_FALSE(HasFailure());
    game::StartGame();
    drive::Driver driver{false};
    for (const char* line : {"wait MainMapView 60", "frames 200", "close-popups", "settle"})
        drive::RunLine(driver, line);
    for (const char* feature : {"level-rush", "treasure-hunt", "one-life-challenge", "star-tournament", "level-dash",
                                "hot-streak", "hard-levels", "special-offer"})
        drive::RunLine(driver, fmt::format("expect feature {} active", feature));
    for (const Vector2Int& size : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
    {
        const Phone phone{size, GetParam()};
        SCOPED_TRACE(phone.Name());
        drive::RunLine(driver, fmt::format("resize {} {}", size.x, size.y));
        drive::RunLine(driver, "settle");
        // Every side button that the map's own tests crowd it with, each now with what its feature shows.
        const auto buttons = UIViewManager::Instance()->FindView<map::MainMapButtonsView>();
        ASSERT_TRUE(buttons);
        const auto side = buttons->ButtonsArea()->Owner()->Children();
        EXPECT_EQ(
            std::ranges::count_if(side, [](const Weak<SceneObject>& button) { return button->IsActiveInHierarchy(); }),
            13);
        ExpectTheMapWhole("online-map", phone);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BusyMapLayoutTest, testing::Values("en_US", "de_DE"),
                         [](const auto& info) { return info.param.substr(0, 2); });

INSTANTIATE_TEST_SUITE_P(Screens, SharedSheetTest, testing::Values(Phone{{540, 960}}),
                         [](const auto& info) { return info.param.Name(); });

// The gallery's screens, in English and in German, whose words run longest.
INSTANTIATE_TEST_SUITE_P(Screens, EveryViewLayoutTest,
                         testing::Values(Phone{{540, 960}}, Phone{{540, 1170}}, Phone{{1280, 720}},
                                         Phone{{540, 960}, "de_DE"}, Phone{{540, 1170}, "de_DE"},
                                         Phone{{1280, 720}, "de_DE"}),
                         [](const auto& info) {
                             std::string name = info.param.Name();
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Screens, ViewLayoutsTest, testing::Values(Vector2Int(540, 960), Vector2Int(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

} // namespace
} // namespace fizzmere::popups
