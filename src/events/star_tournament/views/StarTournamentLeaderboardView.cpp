/*
 * Builds and updates the star tournament's standings. On each appearance the view copies a hidden
 * template row for every participant, and the row fills its labels, sprites and picture from the
 * entry it is given. The player's own row is remembered together with its size and place; the
 * visibility handler uses it to show or hide a pinned duplicate, and a click on the duplicate
 * scrolls to it. ViewLoad has to come first, as it stores the manager and subscribes to the list.
 */
#include "events/star_tournament/views/StarTournamentLeaderboardView.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "map/avatars/UserImageExtensions.h"
#include "map/avatars/UserImageWidget.h"
#include "runtime/random/RandomHelper.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {

namespace {

constexpr std::uint32_t NamePoolSize = 199;
constexpr float OwnRowZ = -8;

// A widget that is not bound is skipped, so templates may leave out optional parts.
void Show(const auto& widget, bool shown)
{
    if (widget)
        widget->Owner()->SetActive(shown);
}

/// The list's entry for a rank, or none where the template has fewer.
const std::string* EntryFor(const std::vector<std::string>& names, int rank)
{
    // Ranks start at 1: with three names, rank 3 reads index 2, while ranks 0 and 4 give null. The
    // lower bound is tested first because a negative rank would turn into a huge unsigned number.
    return rank >= 1 && static_cast<std::size_t>(rank) <= names.size() ? &names[static_cast<std::size_t>(rank - 1)]
                                                                       : nullptr;
}

int FarthestCompletedLevelNumber()
{
    // Gives 0 while there is no progression manager.
    const auto& progression = level::MainProgressionManager::Instance();
    return progression ? progression->GetFarthestCompletedLevelHumanNumber() : 0;
}

} // namespace

std::string StarTournamentLeaderboardItem::RandomNameFor(const std::string& deviceId)
{
    // The unsigned cast keeps the index within 0 to 198. A hash of -1 becomes 4294967295 and picks
    // 45, where a signed remainder could be negative.
    const auto hash = static_cast<std::uint32_t>(DeterministicStringHash(deviceId));
    return runtime::RandomHelper::RandomName(static_cast<int>(hash % NamePoolSize));
}

std::string StarTournamentLeaderboardItem::FirstNameOf(const std::string& displayName)
{
    // Without a blank, find returns npos and the whole name is kept. "Ana Maria" gives "Ana", and
    // a name that begins with a blank gives an empty string.
    return displayName.substr(0, displayName.find(' '));
}

// Can run again on the same row, as the pinned one is reused, so each part sets its state in full.
// The template must bind the level, score, position and name labels, which are used without a
// check.
void StarTournamentLeaderboardItem::Init(int rank, const StarTournamentEntry& entry, bool own)
{
    const auto tournament = StarTournamentManager::Find();
    // The player's own level comes from local progress, whatever the entry says.
    levelLabel->SetText(Format(L::Get("Level {0}"), own ? FarthestCompletedLevelNumber() : entry.maxLevel));
    levelLabel->SetColor(own ? myLevelLabelColor : levelLabelColor);
    if (background)
        background->SetColor(own ? myBackgroundColor : backgroundColor);
    score->SetText(L::FormatNumber(entry.stars));
    SetPosition(rank);
    const accounts::CloudUser* user = tournament ? tournament->GetCloudUser(entry.userId) : nullptr;
    SetName(entry, user, own);
    SetProtrait(entry, user, own);
}

void StarTournamentLeaderboardItem::SetPosition(int rank)
{
    positionNumber->SetText(std::to_string(rank));
    const auto tournament = StarTournamentManager::Find();
    // Ranks beyond the number of rewards get neither badge, picture nor prize text, even if the
    // template lists have names for them.
    const bool prized = tournament && rank <= tournament->GetRewardsAmount();
    const std::optional<StarTournamentConfig::Reward> reward =
        prized ? tournament->GetReward(rank) : std::optional<StarTournamentConfig::Reward>();
    const std::string* leader = prized ? EntryFor(leaderSpriteNames, rank) : nullptr;
    const std::string* prize = prized ? EntryFor(prizeSpriteNames, rank) : nullptr;
    // Hidden explicitly as well as shown, because a reused row may still carry the badge of an
    // earlier rank.
    Show(leaderIcon, leader != nullptr);
    if (leader && leaderIcon)
        leaderIcon->SetSpriteName(*leader);
    Show(prizeSprite, prize != nullptr);
    if (prize && prizeSprite)
        prizeSprite->SetSpriteName(*prize);
    const bool hasItem = reward && !reward->items.empty();
    Show(prizeLabel, hasItem);
    // Shows the first item only: an amount of 500 appears as 500 with the word for coins on the
    // line below.
    if (hasItem && prizeLabel)
        prizeLabel->SetText(fmt::format("{}\n{}", reward->items.front().amount, L::Get("coins")));
}

void StarTournamentLeaderboardItem::SetName(const StarTournamentEntry& entry, const accounts::CloudUser* user, bool own)
{
    std::string name;
    if (user)
        name = user->displayName;
    else if (own)
    {
        // The tournament's users may not include the player, so the signed-in account is the
        // second source for the own row.
        const auto account = foundation::ManagerRepository::Get<accounts::IAccount>();
        if (const auto me = account ? account->GetCloudUser() : std::nullopt)
            name = me->displayName;
    }
    // Shortened before the empty check, so that a name beginning with a blank also falls through
    // to the substitute.
    name = FirstNameOf(name);
    if (!name.empty())
    {
        userName->SetText(name);
        userName->SetColor(own ? myNameLabelColor : nameLabelColor);
        return;
    }
    userName->SetText(own ? L::Get("You") : RandomNameFor(entry.deviceId));
    userName->SetColor(own ? myNameLabelColor : nameLabelColor);
}

void StarTournamentLeaderboardItem::SetProtrait(const StarTournamentEntry& entry, const accounts::CloudUser* user,
                                                bool own)
{
    // Index 0 is the player's frame and index 1 everybody else's, so a list with fewer than two
    // names leaves the template's frame alone.
    if (portraitFrame && portraitFrameNames.size() >= 2)
        portraitFrame->SetSpriteName(portraitFrameNames[own ? 0 : 1]);
    if (!userImage)
        return;
    if (own)
        map::UserImageExtensions::SetCurrentUser(userImage);
    else
        map::UserImageExtensions::SetUser(userImage, entry.deviceId, user ? user->accountType : std::string(),
                                          user ? user->externalId : std::string());
}

void StarTournamentLeaderboardItem::OnDestroyed()
{
    // The image is held weakly and may have gone before the row.
    if (userImage)
        map::UserImageExtensions::OnDestroy(userImage);
}

void StarTournamentLeaderboardItem::Describe(TypeBuilder<StarTournamentLeaderboardItem>& type)
{
    type.Name("StarTournamentLeaderboardItem")
        .Base<Component>()
        .Field("userImage", &StarTournamentLeaderboardItem::userImage)
        .Field("positionNumber", &StarTournamentLeaderboardItem::positionNumber)
        .Field("portraitFrame", &StarTournamentLeaderboardItem::portraitFrame)
        .Field("userName", &StarTournamentLeaderboardItem::userName)
        .Field("score", &StarTournamentLeaderboardItem::score)
        .Field("levelLabel", &StarTournamentLeaderboardItem::levelLabel)
        .Field("prizeSprite", &StarTournamentLeaderboardItem::prizeSprite)
        .Field("prizeLabel", &StarTournamentLeaderboardItem::prizeLabel)
        .Field("leaderIcon", &StarTournamentLeaderboardItem::leaderIcon)
        .Field("background", &StarTournamentLeaderboardItem::background)
        .Field("portraitFrameNames", &StarTournamentLeaderboardItem::portraitFrameNames)
        .Field("prizeSpriteNames", &StarTournamentLeaderboardItem::prizeSpriteNames)
        .Field("leaderSpriteNames", &StarTournamentLeaderboardItem::leaderSpriteNames)
        .Field("myNameLabelColor", &StarTournamentLeaderboardItem::myNameLabelColor)
        .Field("myLevelLabelColor", &StarTournamentLeaderboardItem::myLevelLabelColor)
        .Field("myBackgroundColor", &StarTournamentLeaderboardItem::myBackgroundColor)
        .Field("nameLabelColor", &StarTournamentLeaderboardItem::nameLabelColor)
        .Field("levelLabelColor", &StarTournamentLeaderboardItem::levelLabelColor)
        .Field("backgroundColor", &StarTournamentLeaderboardItem::backgroundColor);
}

const Weak<SceneObject>& StarTournamentLeaderboardView::PinnedRow() const
{
    // Returned by reference, so the empty case needs an object that outlives the call.
    static const Weak<SceneObject> none;
    return ownRowInstantiator ? ownRowInstantiator->GetInstance() : none;
}

void StarTournamentLeaderboardView::ViewLoad(const ui::ViewParameters&)
{
    // Without a manager parameter the view still opens, with no rows and an untouched timer.
    manager = Parameter(0).GetOr<Ref<StarTournamentManager>>(nullptr);
    // The template itself stays hidden; only its copies are switched on.
    if (rowTemplate)
        rowTemplate->Owner()->SetActive(false);
    visibility =
        itemList->OnCellVisibilityChanged.Subscribe(this, &StarTournamentLeaderboardView::CellVisibilityChanged);
}

void StarTournamentLeaderboardView::ViewWillDisappear()
{
    itemList->OnCellVisibilityChanged.Unsubscribe(visibility);
    visibility = EventToken::None;
}

void StarTournamentLeaderboardView::Update()
{
    if (const auto tournament = manager.Lock(); tournament && timerLabel)
        timerLabel->SetText(tournament->GetTimeRemainingForStarTournamentAsString());
}

// Creates the rows and finds the player's among them. Should several entries belong to the player,
// the last one sets the pinned row and the scroll target.
void StarTournamentLeaderboardView::BuildTable()
{
    // Cleared first, so that a table without the player leaves clicks and visibility changes with
    // nothing to act on.
    ownCellElement = nullptr;
    focusPosition = Vector2(0);
    focusSize = Vector2(0);
    itemList->BeginAdding();
    const auto tournament = manager.Lock();
    // The pinned row is created once and reused by later builds.
    if (ownRowInstantiator && !ownRowInstantiator->GetInstance())
        ownRowInstantiator->CreateInstance();
    const Weak<SceneObject> pinned = PinnedRow();
    // Starts hidden and appears only when the list reports the player's own cell as out of sight.
    if (pinned)
        pinned->SetActive(false);
    if (tournament)
    {
        const std::string deviceId = tournament->LocalPersistedState().OwnDeviceId();
        const std::string userId = tournament->LocalPersistedState().OwnUserId();
        const std::vector<StarTournamentEntry> participants = tournament->GetAllParticipants();
        for (std::size_t i = 0; i < participants.size(); ++i)
        {
            // The order of the participants is the ranking: index 0 is rank 1.
            const int rank = static_cast<int>(i) + 1;
            const bool own = participants[i].IsOwnedByDeviceOrUser(deviceId, userId);
            const auto row = Instantiate(rowTemplate, itemList->Owner());
            row->Owner()->SetName(fmt::format("Row{}", rank));
            // The copy comes from a deactivated template, so it has to be switched on.
            row->Owner()->SetActive(true);
            itemList->AddToContent(ui::GetElement(*row));
            row->Init(rank, participants[i], own);
            if (!own)
                continue;
            const Vector3 local = row->Owner()->LocalPosition();
            // Changes the depth only; x and y stay as they were.
            row->Owner()->SetLocalPosition({local.x, local.y, OwnRowZ});
            focusSize = ui::GetElementSize(*row);
            // Derived from the index, which relies on all rows having the same height: index 4
            // with rows 80 high gives y = 320.
            focusPosition = {local.x, focusSize.y * static_cast<float>(i)};
            ownCellElement = ui::GetElement(*row);
            // The pinned row was deactivated above, so the search has to include inactive objects.
            if (const auto pinnedItem =
                    pinned ? pinned->GetComponentInChildren<StarTournamentLeaderboardItem>(Inactive::Include) : nullptr)
                pinnedItem->Init(rank, participants[i], own);
        }
    }
    itemList->EndAdding();
    // Hidden even when there was no manager to list participants from.
    if (loadingSpinner)
        loadingSpinner->SetActive(false);
}

void StarTournamentLeaderboardView::CellVisibilityChanged(ui::UIElement& cell, bool visible)
{
    // Cells are told apart by address; other rows do not affect the pinned one.
    if (!ownCellElement || &cell != ownCellElement.Get())
        return;
    if (const Weak<SceneObject> pinned = PinnedRow())
        pinned->SetActive(!visible);
}

void StarTournamentLeaderboardView::OnMyItemClicked()
{
    if (!ownCellElement)
        return;
    const float height = itemList->TotalContentSize().y;
    // With ten rows 80 high and the player at index 4, the height is 800 and the focus y is 320,
    // so the target is -(800 - (320 - 40)) = -520.
    itemList->SetScrollAnimated({0, -(height - (focusPosition.y - focusSize.y * 0.5f))}, 0.25f);
}

void StarTournamentLeaderboardView::Describe(TypeBuilder<StarTournamentLeaderboardView>& type)
{
    type.Name("StarTournamentLeaderboardView")
        .Base<UIView>()
        .Field("itemList", &StarTournamentLeaderboardView::itemList)
        .Field("rowTemplate", &StarTournamentLeaderboardView::rowTemplate)
        .Field("loadingSpinner", &StarTournamentLeaderboardView::loadingSpinner)
        .Field("timerLabel", &StarTournamentLeaderboardView::timerLabel)
        .Field("ownRowInstantiator", &StarTournamentLeaderboardView::ownRowInstantiator)
        .Method("OnMyItemClicked", &StarTournamentLeaderboardView::OnMyItemClicked)
        .Method("CloseClicked", &StarTournamentLeaderboardView::CloseClicked);
}

} // namespace fizzmere::events
