/*
 * Presents a level before play and closes with a LevelStartResult that carries the decision to
 * play and the selected boosters. ViewLoad takes the level and creates the fibers, ViewWillAppear
 * fills the widgets, and the booster taps change the state of the buttons, which StartLevel
 * finally collects. The tutorial and the booster purchase run on a fiber each, and while either
 * runs, the start and dismiss handlers do nothing. The collection that the level belongs to
 * decides the title, the goal text and whether boosters can be forced.
 */
#include "popups/level/LevelStartView.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "board/boosters/BoosterManagerBase.h"
#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "board_view/systems/BoosterButton.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "engine/input/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/treasure_hunt/TreasureHuntLevelDatabase.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/analytics/Analytics.h"
#include "level/data/Level.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/LevelFlowBase.h"
#include "level/game_screen/TutorialStepView.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "meta/daily_quests/DailyQuestLevelDatabase.h"
#include "player_state/shop/ShopManager.h"
#include "popups/highscores/HighscorePanel.h"
#include "popups/widgets/DialogFrame.h"
#include "purchases/shop/BuyShopItemView.h"
#include "ui/effects/MaskOverlay.h"
#include "ui/input/RaisedButton.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using namespace level;
using board::BoosterLockedView;
using board::BoosterManagerBase;
using board::FZBoosterMetaData;
using board_view::BoosterButton;
using purchases::BuyShopItemView;
using ui::UIViewManager;

namespace {

// Matched to boosterButtons by position, the first id going to slot 0, so the view needs a button
// for each id here.
constexpr const char* PregameBoosters[] = {"BoosterRocket", "BoosterBomb", "BoosterMagic"};

/// None for a button whose booster has no definition.
std::optional<int> UnlockIndexOf(const Weak<BoosterButton>& button)
{
    const auto metaData = FZBoosterMetaData::Of(button->BoosterId());
    return metaData ? std::optional(metaData->unlockAtLevelIndex) : std::nullopt;
}

/// A forced-free booster is kept out of reach of taps; every other one is tappable again.
void SetTappable(BoosterButton& button, bool tappable)
{
    if (const auto collider = button.Owner()->GetComponent<BoxCollider>())
        collider->SetEnabled(tappable);
}

} // namespace

void LevelStartView::Describe(TypeBuilder<LevelStartView>& type)
{
    type.Name("LevelStartView")
        .Base<UIView>()
        .Method("StartLevel", &LevelStartView::StartLevel)
        .Method("DismissClicked", &LevelStartView::DismissClicked)
        .Method("BoosterButtonClicked", &LevelStartView::BoosterButtonClicked)
        .Field("dialog", &LevelStartView::dialog)
        .Field("stars", &LevelStartView::stars)
        .Field("normalSpriteName", &LevelStartView::normalSpriteName)
        .Field("hardSpriteName", &LevelStartView::hardSpriteName)
        .Field("boosterButtons", &LevelStartView::boosterButtons)
        .Field("nextGoalLabel", &LevelStartView::nextGoalLabel)
        .Field("chooseBoostersLabel", &LevelStartView::chooseBoostersLabel)
        .Field("hardObjects", &LevelStartView::hardObjects)
        .Field("goalPreview", &LevelStartView::goalPreview)
        .Field("highscorePanel", &LevelStartView::highscorePanel)
        .Field("buttonAddonPivot", &LevelStartView::buttonAddonPivot);
}

void LevelStartView::ViewLoad(const ui::ViewParameters&)
{
    levelToPlay = Parameter(0).GetOr(LevelProxy());
    tutorialFiber = New<Fiber>();
    purchaseFiber = New<Fiber>();
    // Remembered on the first load only. ShowWhenBoostersUnlock overwrites the label, and a reused
    // view would otherwise take that message for the original text.
    if (!chooseBoostersText)
        chooseBoostersText = chooseBoostersLabel->Text();
    ShowHotStreakIfAvailable();
}

void LevelStartView::ShowHotStreakIfAvailable()
{
    using liveops::hot_streak::HotStreakManager;
    // Comes before the early returns, so a reused view cannot keep the addon of its previous
    // level.
    if (hotStreakAddon)
        std::exchange(hotStreakAddon, {})->DestroyNow();
    const auto streak = HotStreakManager::Find();
    const Ref<level::ILevelCollection> collection = levelToPlay.LevelCollection();
    if (!streak || !collection || !buttonAddonPivot)
        return;
    const Ref<level::ILevelCollection> mainLevels = level::MainProgressionManager::Instance()->GetDatabase();
    // An active streak is not enough: it must have time left, and the level must come from the
    // main collection itself.
    if (collection != mainLevels || !streak->IsHotStreakActive() || streak->SecondsLeft() <= 0)
        return;

    // Compared as optionals, so that a streak without a type counts as different and gets the
    // coffee pot.
    const bool extraMoves =
        streak->GetHotStreakType() == std::optional<std::string>(liveops::hot_streak::HotStreakType::ExtraMoves);
    const auto addon =
        Resources::Load<SceneObject>(extraMoves ? "HotStreak/HotStreakPowerDrink" : "HotStreak/HotStreakCoffeePot");
    if (!addon)
        return;
    hotStreakAddon = Instantiate(addon, buttonAddonPivot);
    hotStreakAddon->SetLayerRecursively(buttonAddonPivot->Layer());
    // The animation's name is built from this number, so it is capped: 7 wins with a maximum of 3
    // play Jug_Filling_3. At 0 no animation is set.
    const int filling = std::min(streak->Progress(), streak->MaxWins());
    const auto jug = hotStreakAddon->GetComponentInChildren<SkeletonPlayer>(Inactive::Include);
    if (filling > 0 && jug && jug->IsValid())
    {
        jug->loop = false;
        jug->SetAnimationName(Format("Jug_Filling_{0}", filling));
    }
}

void LevelStartView::ViewWillAppear()
{
    level::Analytics::ChangeContexts(nullptr, "Pregame");
    // Filled on each appearance and released in ViewDidDisappear; the two have to stay paired.
    goalPreview->Initialize(*Cast<Level>(levelToPlay.LevelAsset()), levelToPlay.GetLevelDifficulty());
    ShowStars();

    const bool isGateLevel = static_cast<bool>(As<GateAsset>(levelToPlay.LevelCollection()));
    const bool isDailyQuest = static_cast<bool>(As<meta::DailyQuestLevelDatabase>(levelToPlay.LevelCollection()));
    // A treasure hunt is recognised by the root database, the other two kinds by the level's
    // direct collection.
    const bool isTreasureHunt = static_cast<bool>(As<events::TreasureHuntLevelDatabase>(levelToPlay.RootDatabase()));
    // Only a level of its own map wears the hard level's decorations, whatever a feature's database says of it.
    for (const Weak<SceneObject>& object : hardObjects)
        object->SetActive(!isGateLevel && !isDailyQuest && !isTreasureHunt && levelToPlay.IsHard());
    if (isDailyQuest)
        dialog->SetTitle(L::Get("Daily Quest"));
    else
        dialog->SetTitle(isGateLevel ? L::Get("Gate level") : Format(L::Get("Level {0}"), levelToPlay.DisplayName()));
    // An empty text has a second effect: further down it lets the booster label show.
    nextGoalLabel->SetText(isGateLevel || isDailyQuest ? "" : GetGoalText());

    // Must precede the check of the disabled buttons, which reads the state set here.
    InitBoosterButtons();
    // Puts the original text back first, since ShowWhenBoostersUnlock replaces it only in some
    // cases.
    chooseBoostersLabel->SetText(*chooseBoostersText);
    if (std::ranges::all_of(boosterButtons, &BoosterButton::Disabled))
        ShowWhenBoostersUnlock();
    else if (!levelToPlay.IsCompleted() && As<MainLevelDatabase>(levelToPlay.LevelCollection()))
        TryShowPreGameBoostersTutorial();
    // The two labels exclude each other. On a level with one star the next goal is shown, and the
    // booster text stays hidden even if it was just set.
    chooseBoostersLabel->Owner()->SetActive(nextGoalLabel->Text().empty());
    if (highscorePanel)
        highscorePanel->Initialize(levelToPlay);
}

// OnDestroyed calls this as well, so the fibers are stopped even if the view is destroyed without
// an unload.
void LevelStartView::ViewUnload()
{
    Fiber::TerminateIfAble(tutorialFiber);
    Fiber::TerminateIfAble(purchaseFiber);
}

void LevelStartView::ViewWillDisappear()
{
    // Takes back the context that ViewWillAppear added.
    level::Analytics::ChangeContexts(nullptr, {}, "Pregame");
}

void LevelStartView::ViewDidDisappear()
{
    goalPreview->Release();
}

void LevelStartView::OnDestroyed()
{
    ViewUnload();
}

void LevelStartView::ShowStars() const
{
    // A level in a gate has no results of its own: its index would find those of a main level.
    const int earned = As<GateAsset>(levelToPlay.LevelCollection()) ? 0 : levelToPlay.Stars();
    for (int i = 0; i < std::ssize(stars); ++i)
    {
        // Visibility and look follow separate counts: with 2 stars earned and 1 hard star, icons 0
        // and 1 are shown, the first with the hard sprite and the second with the normal one.
        stars[i]->Owner()->SetActive(i < earned);
        stars[i]->SetSpriteName(i < levelToPlay.GetHardStars() ? hardSpriteName : normalSpriteName);
    }
}

std::string LevelStartView::GetGoalText() const
{
    const int earned = levelToPlay.Stars();
    const std::vector<int> thresholds = levelToPlay.StarThresholds();
    // The stars earned serve as the index of the next threshold: 1 star reads entry 1, the points
    // for the second star. From 3 stars on there is no next one, so the best score is shown
    // instead. With none the text is empty, which makes room for the booster label.
    if (earned > 2)
        return Format(L::Get("Your Best: {0}"), levelToPlay.Points());
    return earned > 0 ? Format(L::Get("Next Star: {0}"), At(thresholds, earned)) : "";
}

void LevelStartView::InitBoosterButtons()
{
    const Weak<BoosterManagerBase> boosters = BoosterManagerBase::Instance();
    const bool isMainLevel = static_cast<bool>(As<MainLevelDatabase>(levelToPlay.LevelCollection()));
    for (int slot = 0; const std::string id : PregameBoosters)
    {
        const Weak<BoosterButton>& button = At(boosterButtons, slot++);
        button->SetBoosterId(id);
        button->SetDisabled(!boosters->IsBoosterUnlocked(id));

        // The level index only has this meaning on the main map, hence the test for it. The
        // definition is read without a check, so each pregame id must have one.
        const bool isForced = FZBoosterMetaData::Of(id)->forcedFreeActivation && isMainLevel &&
                              boosters->IsBoosterUnlockedAtLevelIndex(id, levelToPlay.Index());
        // Free, selected and untappable go together for a forced booster. For the others the same
        // calls clear whatever an earlier showing left, including the player's selection.
        button->SetFree(isForced);
        button->SetSelected(isForced);
        SetTappable(*button, !isForced);
    }
}

// Gives the lowest unlock index among the buttons, skipping boosters without a definition: 12,
// none and 8 give 8. The result is none only if no button has an index.
std::optional<int> LevelStartView::GetBoosterUnlockingEarliest() const
{
    std::optional<int> earliest;
    for (const Weak<BoosterButton>& button : boosterButtons)
    {
        const std::optional<int> index = UnlockIndexOf(button);
        if (index && (!earliest || *index < *earliest))
            earliest = index;
    }
    return earliest;
}

void LevelStartView::ShowWhenBoostersUnlock() const
{
    const std::optional<int> index = GetBoosterUnlockingEarliest();
    if (!index)
    {
        chooseBoostersLabel->SetText(L::Get("No boosters available"));
        return;
    }
    // Unlock indices refer to the main map whatever level is shown, so the number is looked up
    // there and not in the level's own collection.
    const int number = MainProgressionManager::Instance()->GetDatabase()->GetLevel(*index).HumanNumber();
    chooseBoostersLabel->SetText(Format(L::Get("Reach level {0} for boosters"), number));
}

void LevelStartView::TryShowPreGameBoostersTutorial()
{
    Buttons unlocked = boosterButtons;
    // Keeps the boosters that unlock at exactly this level. A missing definition compares unequal
    // and is dropped too: at index 8, unlocks of 8, 12 and none leave one button. The filter works
    // on a copy, so boosterButtons stays whole.
    std::erase_if(unlocked, [this](const auto& button) { return UnlockIndexOf(button) != levelToPlay.Index(); });
    if (!unlocked.empty())
        tutorialFiber->Start(PreGameBoosterUnlockTutorial(std::move(unlocked)));
}

// Asked before either way of closing, so that the view stays open beneath a tutorial step or a
// purchase offer.
bool LevelStartView::IsBusy() const
{
    return !tutorialFiber->IsTerminated() || !purchaseFiber->IsTerminated();
}

void LevelStartView::StartLevel()
{
    if (IsBusy())
        return;
    // The level's objective view offers a freebie for one.
    foundation::ManagerRepository::Get<ads::IRewardedVideoPresenter>()->RequestVideo();
    LevelStartResult result{.wantToPlay = true};
    for (const Weak<BoosterButton>& button : boosterButtons)
    {
        // Forced boosters were selected by InitBoosterButtons and are collected here too; the Free
        // flag passed along tells them from the player's own picks.
        if (button->Selected())
            result.selectedBoosters.push_back({button->BoosterId(), button->Free()});
    }
    Close(Any(result));
}

void LevelStartView::DismissClicked()
{
    if (!IsBusy())
        Close(Any(LevelStartResult()));
}

void LevelStartView::BoosterButtonClicked(const ui::UIEvent& event)
{
    // Comes before the early returns, so a tap on a booster ends the tutorial even if the button
    // itself then does nothing.
    if (const Weak<TutorialStepView> tutorial = UIViewManager::Instance()->FindView<TutorialStepView>())
        tutorial->Dismiss();

    // A free booster always goes into the level.
    const Weak<BoosterButton> button = event.sender->GetComponent<BoosterButton>();
    if (button->Disabled() || button->Free())
        return;
    if (button->Locked())
    {
        const auto metaData = FZBoosterMetaData::Of(button->BoosterId());
        UIViewManager::Instance()->ShowView<BoosterLockedView>({metaData ? Any(metaData->iconSpriteName) : Any()});
        return;
    }
    // With stock the tap only toggles the choice; with none it leads to an offer, and the button
    // is selected once that succeeds.
    if (BoosterManagerBase::Instance()->GetNumberOfBoosters(button->BoosterId()) > 0)
        button->SetSelected(!button->Selected());
    else
        purchaseFiber->Start(BuyBooster(button));
}

// The button is passed by value because the routine outlives the handler that starts it; a
// reference to the handler's local would dangle after the first yield.
Routine LevelStartView::BuyBooster(Weak<BoosterButton> button)
{
    const std::string shopItemId = FZBoosterMetaData::Of(button->BoosterId())->preGameShopItemIdentifier;
    const auto item = foundation::ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(shopItemId);
    if (!item)
        co_return;
    const auto offer = UIViewManager::Instance()->ShowView<BuyShopItemView>({Any(*item), false});
    co_yield offer->WaitForClose();
    // Closing the offer in any other way leaves the selection as it was.
    if (offer->ClosedWith(int{BuyShopItemView::SuccessfullyBought}))
        button->SetSelected(true);
}

Routine LevelStartView::PreGameBoosterUnlockTutorial(Buttons unlocked)
{
    // The cutouts are shaped from the buttons' scene objects, so the tutorial lets running view
    // animations finish first.
    while (UIViewManager::Instance()->AnyViewsAnimating())
        co_yield NextFrame;
    co_yield FiberHelper::Wait(0.3f);

    const auto parameters = New<TutorialViewParameters>();
    parameters->message = "Meow, there! Pumble says that you can now start the level with Boosters. Yay!";
    parameters->character = Tutorial::Character::Dorrin;
    parameters->enableInvisibleDismissArea = parameters->enableInvisibleDismissAreaButton = true;
    // Shown before the mask is built, because the buttons are raised to the layer of this step's
    // view.
    const auto step = UIViewManager::Instance()->ShowView<TutorialStepView>({parameters});
    step->View()->PositionMessage(0.7f);

    const auto overlay = New<ui::MaskOverlay>();
    overlay->SetDepthAboveView(*this);
    overlay->Enable();
    std::vector<ui::RaisedButton> raised;
    for (const Weak<BoosterButton>& button : unlocked)
    {
        overlay->AddCutout()->SetOvalFromSceneObject(*button->Owner(), Vector2(200));
        raised.emplace_back(button->Owner(), step->View()->Owner()->Layer());
    }
    // Set up before the wait below, so that the mask and the raised buttons are already covered if
    // the fiber ends early. The captures are copies, as the handler runs when the routine is over.
    co_yield Fiber::OnExit{[overlay, raised] {
        overlay->Destroy();
        std::ranges::for_each(raised, &ui::RaisedButton::Lower);
    }};
    // A tap on a booster closes the step through Dismiss; until it closes, IsBusy holds the level
    // back.
    co_yield step->WaitForClose();
}

} // namespace fizzmere::popups
