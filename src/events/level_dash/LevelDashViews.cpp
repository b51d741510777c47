/*
 * Fills and animates the level dash's screens: the start message, the ranked list of players and
 * the closing notice. Init stores a view's callbacks before it fills the labels that use them;
 * until then Update finds an empty callback and leaves the timer alone. The leaderboard view
 * builds no rows itself: it passes its hidden template and an entry to the row function it was
 * given, then starts a fiber that brings the player's row into view. A row takes its name and
 * portrait from whatever account data it has and falls back on the entry's device id.
 */
#include "events/level_dash/LevelDashViews.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "map/avatars/UserImageWidget.h"
#include "map/avatars/UserImages.h"
#include "popups/widgets/Buttons.h"
#include "runtime/random/RandomHelper.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::events {

namespace {

// FocusSeconds times the scroll to a row that keeps its place; the other two time the move of a
// row to a new place.
constexpr float FocusSeconds = 0.4f;
constexpr float ScaleSeconds = 0.4f;
constexpr float TranslationSeconds = 0.3f;

/// The list's entry for a rank from 1, or none beyond its end.
template <class T>
const T* AtRank(const std::vector<T>& list, int rank)
{
    // Rank 1 maps to index 0, and rank 3 in a list of two gives nullptr. The lower bound is tested
    // first because rank - 1 would wrap to a huge size_t for rank 0. The pointer leads into the
    // list, so it holds only while the list is unchanged.
    return rank >= 1 && rank <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(rank - 1)] : nullptr;
}

// The same lookup for an index from 0. Rows use it with two-entry lists in which 0 is the player's
// own look and 1 everybody else's.
template <class T>
const T* AtIndex(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

// The start view.

void LevelDashStartView::ViewLoad(const ui::ViewParameters&)
{
    // The click handler is given by name, so this string has to match the method name registered
    // in Describe.
    if (buttonInstantiator)
        popups::AimPlacedButton(*buttonInstantiator, Owner(), "BeginClicked");
}

// Fills the view for a first showing or a reminder. The flag also decides what BeginClicked closes
// with, so it has to be stored even when there is no button to relabel.
void LevelDashStartView::Init(bool reminder, std::function<std::string()> getTimeRemaining, int startLevel)
{
    isReminder = reminder;
    getTimeRemainingFunc = std::move(getTimeRemaining);
    // Only a reminder changes the button's text; a first showing keeps the text the button came
    // with. The label is searched for among inactive objects too, so a button that is still hidden
    // gets its text as well.
    if (isReminder && buttonInstantiator)
        if (const auto button = buttonInstantiator->GetInstance())
            if (const auto label = button->GetComponentInChildren<ui::UILabel>(Inactive::Include))
                label->SetText(L::Get("Continue"));
    // The text is translated first and the number put in afterwards, so a translation has to keep
    // the {0}. With startLevel 42 the sentence ends in "level 42!".
    if (descriptionLabel)
        descriptionLabel->SetText(Format(
            L::Get("Complete levels and compete with other players who also started at level {0}!"), startLevel));
    // Fills the timer at once, so it does not show its template text until the next Update.
    Update();
}

void LevelDashStartView::Update()
{
    // The time is asked for again on every call, which keeps the countdown running without any
    // state here.
    if (timerLabel && getTimeRemainingFunc)
        timerLabel->SetText(getTimeRemainingFunc());
}

void LevelDashStartView::Describe(TypeBuilder<LevelDashStartView>& type)
{
    type.Name("LevelDashStartView")
        .Base<UIView>()
        .Field("timerLabel", &LevelDashStartView::timerLabel)
        .Field("descriptionLabel", &LevelDashStartView::descriptionLabel)
        .Field("buttonInstantiator", &LevelDashStartView::buttonInstantiator)
        .Method("BeginClicked", &LevelDashStartView::BeginClicked)
        .Method("Dismiss", &LevelDashStartView::Dismiss);
}

// A row.

void LevelDashLeaderboardItem::Init(Ref<accounts::IAccount> givenAccount,
                                    Ref<map::IUserImagesUpdater> givenUserImagesUpdater, int rank,
                                    const LevelDashEntry& entry, const std::optional<accounts::CloudUser>& user,
                                    bool isMe, int rewardsCount, int levelProgression)
{
    // Stored before anything else because SetName and SetPortrait read the account and the updater
    // from these members, and OnDestroyed needs the updater later.
    account = std::move(givenAccount);
    userImagesUpdater = std::move(givenUserImagesUpdater);

    if (score)
    {
        score->SetColor(isMe ? textLabelColors.myLevelLabelColor : textLabelColors.levelLabelColor);
        // A player with no completed level has the label hidden rather than reading "Completed 0
        // Levels". The text is still set below, which does no harm on a hidden label.
        score->Owner()->SetActive(levelProgression >= 1);
        score->SetText(
            Format(L::Get(levelProgression == 1 ? "Completed {0} Level" : "Completed {0} Levels"), levelProgression));
    }
    if (backgroundSprite)
        if (const std::string* name = AtIndex(backgroundSpriteNames, isMe ? 0 : 1))
            backgroundSprite->SetSpriteName(*name);

    // The position and name labels are used without a check, unlike the pictures, so a row
    // template must provide both.
    positionNumber->SetText(std::to_string(rank));
    // A rewarded rank that the template's lists do not reach shows the row without that picture.
    const bool rewarded = rank >= 1 && rank <= rewardsCount;
    const std::string* leaderSprite = rewarded ? AtRank(leaderSpriteNames, rank) : nullptr;
    if (leaderIconSprite)
    {
        // Switched both ways, so a picture that is visible in the template disappears for ranks
        // without a reward. With rewardsCount 3, rank 4 gets nullptr here and its icon is hidden.
        leaderIconSprite->Owner()->SetActive(leaderSprite != nullptr);
        if (leaderSprite)
            leaderIconSprite->SetSpriteName(*leaderSprite);
    }
    const std::string* prize = rewarded ? AtRank(prizeTexturesPathes, rank) : nullptr;
    if (prizeTextureQuad)
    {
        prizeTextureQuad->Owner()->SetActive(prize != nullptr);
        if (prize)
            prizeTextureQuad->SetTextureResource(*prize);
    }

    SetName(user, entry, isMe);
    SetPortrait(user, entry, isMe);
}

// Picks the name in order: the cloud user passed in, then for the player's own row the signed-in
// cloud user, then a substitute. Only the part before the first space is shown.
void LevelDashLeaderboardItem::SetName(const std::optional<accounts::CloudUser>& user, const LevelDashEntry& entry,
                                       bool isMe)
{
    std::string displayName;
    if (user)
        displayName = user->displayName;
    else if (isMe && account && account->HasValidCloudUser())
        displayName = account->GetCloudUser()->displayName;
    // "Anna Lee" becomes "Anna". Without a space, find returns npos and substr keeps the whole
    // name; a name that starts with a space comes out empty and takes the substitute below.
    std::string name = displayName.substr(0, displayName.find(' '));
    if (name.empty())
        name = isMe ? L::Get("You") : runtime::RandomHelper::MadeUpNameOf(entry.deviceId);
    userName->SetText(name);
    userName->SetColor(isMe ? textLabelColors.myNameLabelColor : textLabelColors.nameLabelColor);
}

// Picks the portrait's source in order: the player's own external account, the external account
// recorded for the cloud user, then the default image provider.
void LevelDashLeaderboardItem::SetPortrait(const std::optional<accounts::CloudUser>& user, const LevelDashEntry& entry,
                                           bool isMe)
{
    if (portraitFrameSprite)
        if (const Color* color = AtIndex(portraitFramesColors, isMe ? 0 : 1))
            portraitFrameSprite->SetColor(*color);
    // The frame colour above needs neither of these, so it is set even for a row that cannot show
    // a portrait.
    if (!userImageWidget || !userImagesUpdater)
        return;
    map::UserImageUpdateParameters parameters;
    if (isMe && account && account->HasValidExternalUser())
    {
        const auto external = account->GetExternalUser();
        parameters.imageType = external->accountType;
        parameters.imageId = external->id;
    }
    else if (user && !user->accountType.empty())
    {
        parameters.imageType = user->accountType;
        parameters.imageId = user->externalId;
    }
    else
    {
        // The device id serves as the image id here, just as it seeds the made-up name, so both
        // substitutes depend on the same entry.
        parameters.imageType = std::string(map::DefaultUserImageProvider::ID);
        parameters.imageId = entry.deviceId;
    }
    userImagesUpdater->UpdateUserImageWidget(parameters, Weak<map::IUserImageWidget>(userImageWidget.Get()));
}

void LevelDashLeaderboardItem::OnDestroyed()
{
    // Tells the updater that the widget it was given in SetPortrait is going away. A row destroyed
    // before Init has no updater and skips this.
    if (userImagesUpdater && userImageWidget)
        userImagesUpdater->NotifyUserImageWidgetRemoved(Weak<map::IUserImageWidget>(userImageWidget.Get()));
}

void LevelDashLeaderboardItem::Describe(TypeBuilder<LevelDashLeaderboardItem>& type)
{
    type.Name("LevelDashLeaderboardItem")
        .Base<Component>()
        .Field("positionNumber", &LevelDashLeaderboardItem::positionNumber)
        .Field("userImageWidget", &LevelDashLeaderboardItem::userImageWidget)
        .Field("portraitFrameSprite", &LevelDashLeaderboardItem::portraitFrameSprite)
        .Field("userName", &LevelDashLeaderboardItem::userName)
        .Field("score", &LevelDashLeaderboardItem::score)
        .Field("portraitFramesColors", &LevelDashLeaderboardItem::portraitFramesColors)
        .Field("textLabelColors", &LevelDashLeaderboardItem::textLabelColors)
        .Field("prizeTextureQuad", &LevelDashLeaderboardItem::prizeTextureQuad)
        .Field("leaderIconSprite", &LevelDashLeaderboardItem::leaderIconSprite)
        .Field("backgroundSprite", &LevelDashLeaderboardItem::backgroundSprite)
        .Field("leaderSpriteNames", &LevelDashLeaderboardItem::leaderSpriteNames)
        .Field("backgroundSpriteNames", &LevelDashLeaderboardItem::backgroundSpriteNames)
        .Field("prizeTexturesPathes", &LevelDashLeaderboardItem::prizeTexturesPathes);
}

// The leaderboard.

void LevelDashLeaderboardView::ViewLoad(const ui::ViewParameters&)
{
    // The template serves only as the model handed to the row function, so it must not show up as
    // a row of its own.
    if (rowTemplate)
        rowTemplate->SetActive(false);
}

// The ranks and callbacks have to be stored before the last two calls: Update reads the time
// callback, and UpdateList reads the row function and both ranks. The entries are used during this
// call and not kept.
void LevelDashLeaderboardView::Init(std::function<std::string()> getRemainingTime, std::vector<LevelDashEntry> entries,
                                    RowFunction instantiateCellItem, std::function<void()> onInfoButtonClicked,
                                    int from, int to)
{
    getRemainingTimeFunc = std::move(getRemainingTime);
    instantiateCellItemFunc = std::move(instantiateCellItem);
    onInfoButtonClickedCallback = std::move(onInfoButtonClicked);
    rankFrom = from;
    rankTo = to;
    Update();
    UpdateList(entries);
}

void LevelDashLeaderboardView::Update()
{
    if (timerLabel && getRemainingTimeFunc)
        timerLabel->SetText(getRemainingTimeFunc());
}

void LevelDashLeaderboardView::UpdateList(const std::vector<LevelDashEntry>& entries)
{
    itemList->BeginAdding();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Without a row function every row is null, and the list is left with nothing added.
        const Weak<SceneObject> row =
            instantiateCellItemFunc ? instantiateCellItemFunc(entries[i], entries, rowTemplate) : nullptr;
        if (!row)
            continue;
        row->SetName(fmt::format("Row{}", i + 1));
        itemList->AddToContent(ui::GetElement(*row));
    }
    itemList->EndAdding();

    // Chooses the animation once the rows are in place. From 7 to 3 the row moves; from -1 to 3,
    // or from 3 to 3, the list only scrolls to 3; with rankTo -1 neither runs. The fiber pool runs
    // it, so Init returns without waiting.
    if (rankFrom < 0 || rankFrom == rankTo)
    {
        if (rankTo >= 0)
            FiberCtrl::Pool().Run(FocusAnimation(rankTo));
    }
    else if (rankTo >= 0)
        FiberCtrl::Pool().Run(MoveAnimation(rankFrom, rankTo));
}

Routine LevelDashLeaderboardView::FocusAnimation(int index)
{
    // Input stays off during the scroll so that the player cannot drag the list against it. The
    // exit handler is registered before the animation begins, so input comes back when the fiber
    // ends.
    ui::UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    co_yield itemList->AnimateScrollToItem(index, FocusSeconds, cellTranslationCurve);
}

Routine LevelDashLeaderboardView::MoveAnimation(int from, int to)
{
    // Input is blocked and given back as in FocusAnimation; the cell's scaling and its travel have
    // separate durations and curves.
    ui::UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    co_yield itemList->AnimateCellToPosition(from, to, ScaleSeconds, TranslationSeconds, cellScaleCurve,
                                             cellTranslationCurve);
}

void LevelDashLeaderboardView::OnInfoButtonClicked()
{
    if (onInfoButtonClickedCallback)
        onInfoButtonClickedCallback();
}

void LevelDashLeaderboardView::Describe(TypeBuilder<LevelDashLeaderboardView>& type)
{
    type.Name("LevelDashLeaderboardView")
        .Base<UIView>()
        .Field("itemList", &LevelDashLeaderboardView::itemList)
        .Field("timerLabel", &LevelDashLeaderboardView::timerLabel)
        .Field("rowTemplate", &LevelDashLeaderboardView::rowTemplate)
        .Field("cellScaleCurve", &LevelDashLeaderboardView::cellScaleCurve)
        .Field("cellTranslationCurve", &LevelDashLeaderboardView::cellTranslationCurve)
        .Method("OnInfoButtonClicked", &LevelDashLeaderboardView::OnInfoButtonClicked)
        .Method("OnCloseClicked", &LevelDashLeaderboardView::OnCloseClicked);
}

void LevelDashEndedView::Describe(TypeBuilder<LevelDashEndedView>& type)
{
    type.Name("LevelDashEndedView")
        .Base<UIView>()
        .Method("OnOKButtonClicked", &LevelDashEndedView::OnOKButtonClicked)
        .Method("OnCloseButtonClicked", &LevelDashEndedView::OnCloseButtonClicked);
}

void RegisterLevelDashViewTypes(TypeModule& module)
{
    // This plain struct has no Describe of its own, so its fields are registered here, ahead of
    // the row type that holds one.
    module.Add<TextLabelColors>("TextLabelColors")
        .Field("myNameLabelColor", &TextLabelColors::myNameLabelColor)
        .Field("myLevelLabelColor", &TextLabelColors::myLevelLabelColor)
        .Field("nameLabelColor", &TextLabelColors::nameLabelColor)
        .Field("levelLabelColor", &TextLabelColors::levelLabelColor);
    module.Add<LevelDashStartView, LevelDashLeaderboardItem, LevelDashLeaderboardView, LevelDashEndedView>();
}

} // namespace fizzmere::events
