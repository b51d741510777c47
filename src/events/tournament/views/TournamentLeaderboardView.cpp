/*
 * Builds the standings from the cloud manager's sorted scores and sends in a score that is still
 * waiting. UpdateTable makes a row per score, calls Init and then AppearInPanel on it, and
 * remembers the local player's row, which FocusScroll and AnimateFocusOfPlayer then aim at.
 * TournamentSubmitScoreView runs apart from that: its fiber submits the persisted score and clears
 * it only after success.
 */
#include "events/tournament/views/TournamentLeaderboardView.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/RankLook.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "map/avatars/UserImageExtensions.h"
#include "map/avatars/UserImageWidget.h"
#include "popups/widgets/CommonCurves.h"
#include "runtime/random/RandomHelper.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {

using foundation::ManagerRepository;

namespace {

// Waited twice: before the list scrolls, and again before the row pops.
constexpr float FocusDelaySeconds = 0.4f;
constexpr float MaxScrollSeconds = 2;
// Added to the z of the player's row before it is scaled.
constexpr float RaisedRow = -40;

/// Within the generated pool of 199, never the pool's "pick at random".
int SeedOf(const std::string& deviceId)
{
    // The same device id always gives the same seed, so name and portrait stay the same between
    // showings. Two devices can share a seed, so a generated name doesn't identify a player.
    const int seed = DeterministicStringHash(deviceId) % 199;
    return seed == runtime::RandomHelper::NoSeed ? 1 : seed;
}

} // namespace

// A missing device or user gives an empty id instead of a failure, so callers can pass both on
// without a check.
LocalTournamentIds LocalTournamentIds::Current()
{
    const auto account = ManagerRepository::Get<accounts::IAccount>();
    const auto device = account->GetCloudDevice();
    const auto user = account->GetCloudUser();
    return {device ? device->cloudId : std::string(), user ? user->cloudId : std::string()};
}

std::string TournamentLeaderboardItem::GetRandomName(const TournamentCloudManager::Score& score)
{
    return runtime::RandomHelper::RandomName(SeedOf(score.deviceId));
}

// Has to run before AppearInPanel, which relies on the score, the isMe flag and the starting
// colour stored here. The name may still be empty after this; AppearInPanel fills it in.
void TournamentLeaderboardItem::Init(int position, const TournamentCloudManager::Score& row)
{
    scoreInfo = row;
    if (hatIcon)
        hatIcon->Owner()->SetActive(false);
    positionNumber->SetText(fmt::format("#{}", position));
    userName->SetText(row.FirstName());
    // Read before AppearInPanel can paint the background with YouColor.
    startingColor = BG->GetColor();
    score->SetText(L::FormatNumber(row.score));
    const LocalTournamentIds ids = LocalTournamentIds::Current();
    isMe = row.IsOwnedByDeviceOrUser(ids.deviceId, ids.userId);
    if (meRoot)
        meRoot->SetActive(isMe);
    // Positions 1 to 3 wear the Bronze, Silver and Gold looks; the rest the setup's first.
    RankLook::ApplyFontStyle(*positionNumber, static_cast<TournamentRank>(position));
}

// The player's own row shows the current user's picture, "You" and its own colour, whatever name
// the score carries. Other rows get a portrait picked by the device's seed, and a generated name
// from the same seed if the score brought none.
void TournamentLeaderboardItem::AppearInPanel()
{
    if (isMe)
    {
        map::UserImageExtensions::SetCurrentUser(userImageWidget);
        userName->SetText(L::Get("You"));
        BG->SetColor(YouColor);
        return;
    }
    if (const auto portrait = runtime::RandomHelper::RandomPortrait(SeedOf(scoreInfo.deviceId)))
        userImageWidget->ShowTexture(portrait);
    BG->SetColor(startingColor);
    if (userName->Text().empty())
        userName->SetText(GetRandomName(scoreInfo));
}

void TournamentLeaderboardItem::OnDestroyed()
{
    map::UserImageExtensions::OnDestroy(userImageWidget);
}

void TournamentLeaderboardItem::Describe(TypeBuilder<TournamentLeaderboardItem>& type)
{
    type.Name("TournamentLeaderboardItem")
        .Base<Component>()
        .Field("userImageWidget", &TournamentLeaderboardItem::userImageWidget)
        .Field("YouColor", &TournamentLeaderboardItem::YouColor)
        .Field("BG", &TournamentLeaderboardItem::BG)
        .Field("positionNumber", &TournamentLeaderboardItem::positionNumber)
        .Field("userName", &TournamentLeaderboardItem::userName)
        .Field("score", &TournamentLeaderboardItem::score)
        .Field("hatIcon", &TournamentLeaderboardItem::hatIcon)
        .Field("meRoot", &TournamentLeaderboardItem::meRoot);
}

void TournamentLeaderboardView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    // Without a bool the view keeps the choice of its last showing.
    if (const auto* given = first.TryGet<bool>())
        focusBottom = *given;
    // The template is just a model for the rows; UpdateTable switches each copy on.
    rowTemplate->Owner()->SetActive(false);
    if (loadingSpinner)
        loadingSpinner->SetActive(false);
    UpdateTable();
}

// Safe to repeat only in the sense that focus starts afresh: with no row of the player in the
// scores, playerItem stays null and the focus position and size stay zero.
void TournamentLeaderboardView::UpdateTable()
{
    // The rows of an earlier showing are gone, so is their focus.
    playerItem = nullptr;
    focusPosition = Vector2(0);
    focusSize = Vector2(0);

    itemList->BeginAdding();
    const LocalTournamentIds ids = LocalTournamentIds::Current();
    const std::vector<TournamentCloudManager::Score>& rows =
        TournamentManager::Instance()->Cloud().SortedOverallScores();
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        const auto row = Instantiate(rowTemplate, itemList->Owner());
        row->Owner()->SetName(fmt::format("Row{}", index + 1));
        row->Owner()->SetActive(true);
        itemList->AddToContent(ui::GetElement(*row));
        row->Init(static_cast<int>(index) + 1, rows[index]);
        row->AppearInPanel();
        // Should more than one score match the device or the user, the last one in the list gets
        // the focus.
        if (rows[index].IsOwnedByDeviceOrUser(ids.deviceId, ids.userId))
        {
            const Vector2 size = ui::GetElementSize(*row);
            // Computed from the index, on the footing that all rows are equally high: index 12
            // with rows of 80 gives a y of 960.
            focusPosition = {row->Owner()->LocalPosition().x, size.y * static_cast<float>(index)};
            focusSize = size;
            playerItem = row;
        }
    }
    itemList->EndAdding();
    // When shown with true the list stays where it is, which leaves AnimateFocusOfPlayer a
    // distance to scroll.
    if (!focusBottom && playerItem)
        itemList->SetScroll(FocusScroll());
}

// The scroll offset runs against the row's position, so a row at y = -960 asks for a scroll of
// 960. Without a row of the player it returns the present offset, so that scrolling there moves
// nothing.
Vector2 TournamentLeaderboardView::FocusScroll() const
{
    return playerItem ? -Vector2(playerItem->Owner()->LocalPosition()) : itemList->ActualScrollOffset();
}

void TournamentLeaderboardView::ViewWillAppear()
{
    const TournamentRank rank = TournamentManager::Instance()->GetCurrentRank();
    subtitle->SetText(RankLook::DisplayName(rank));
    RankLook::ApplyFontStyle(*subtitle, rank);
    // Called directly, so the title has the time left before the next regular Update.
    Update();
}

void TournamentLeaderboardView::Update()
{
    title->SetText(TournamentManager::Instance()->GetTimeRemainingForTournamentAsString());
}

// At 750 units a second, a way of 600 takes 0.8 seconds, while one of 3000 would take 4 and is cut
// to MaxScrollSeconds. A speed of 0 or less skips the animation and jumps to the target. Without a
// row of the player it ends before the pop.
Routine TournamentLeaderboardView::AnimateFocusOfPlayer(float speed)
{
    co_yield FiberHelper::Wait(FocusDelaySeconds);
    const Vector2 start = itemList->ActualScrollOffset();
    const Vector2 target = FocusScroll();
    const float duration = speed > 0 ? std::min(glm::length(target - start) / speed, MaxScrollSeconds) : 0;
    if (duration > 0)
    {
        itemList->SetScrollAnimated(target, duration, popups::CommonCurves::Instance()->easeInOut);
        co_yield itemList->WaitForScrollAnimation();
    }
    // Sets the exact target, also when there was no animation to get there.
    itemList->SetScroll(target);
    if (!playerItem)
        co_return;

    co_yield FiberHelper::Wait(FocusDelaySeconds);
    const Weak<SceneObject> row = playerItem->Owner();
    row->SetLocalPosition(row->LocalPosition() + Vector3(0, 0, RaisedRow));
    co_yield FiberAnimation::ScaleTransform(row, Vector3(0), Vector3(1), attentionCurve, attentionCurve.Duration());
}

void TournamentLeaderboardView::Describe(TypeBuilder<TournamentLeaderboardView>& type)
{
    type.Name("TournamentLeaderboardView")
        .Base<UIView>()
        .Field("title", &TournamentLeaderboardView::title)
        .Field("subtitle", &TournamentLeaderboardView::subtitle)
        .Field("itemList", &TournamentLeaderboardView::itemList)
        .Field("rowTemplate", &TournamentLeaderboardView::rowTemplate)
        .Field("loadingSpinner", &TournamentLeaderboardView::loadingSpinner)
        .Field("attentionCurve", &TournamentLeaderboardView::attentionCurve)
        .Method("DismissClicked", &TournamentLeaderboardView::DismissClicked);
}

void TournamentSubmitScoreView::ViewLoad(const ui::ViewParameters&)
{
    rank = TournamentManager::Instance()->GetCurrentRank();
    rankIcon->SetTextureResource(fmt::format("Tournament/Medal{}", RankName(rank)));
    rankName->SetText(RankLook::DisplayName(rank));
    // The submission starts as soon as the view loads, without a click; ViewWillDisappear
    // terminates it.
    updateFiber->Start(UpdateState());
}

void TournamentSubmitScoreView::ViewWillAppear()
{
    RankLook::ApplyFontStyle(*rankName, rank);
}

// Turns on the pivot that was passed and turns off the other, so waiting and retry don't show
// together.
void TournamentSubmitScoreView::EnablePivot(const Weak<SceneObject>& pivot)
{
    waitPivot->SetActive(waitPivot == pivot);
    retryPivot->SetActive(retryPivot == pivot);
}

// One attempt at sending. The pending score is read from the manager each time, so a retry needs
// nothing from the attempt before it.
Routine TournamentSubmitScoreView::UpdateState()
{
    const auto manager = TournamentManager::Instance();
    const std::optional<LocalScore> pending = manager->PersistedUnsubmittedScore();
    if (!pending)
    {
        Close(1);
        co_return;
    }
    EnablePivot(waitPivot);
    // Shared with the callback, which may outlive this routine when the view disappears and its
    // fiber is terminated.
    auto failed = std::make_shared<bool>(false);
    co_yield manager->Cloud().SubmitScore(
        pending->leaderboard, pending->score,
        [failed](const std::optional<std::string>& error) { *failed = error.has_value(); });
    if (*failed)
    {
        // The routine ends here and the score stays persisted. RetryClicked starts a new
        // UpdateState, which brings back the wait pivot.
        EnablePivot(retryPivot);
        co_return;
    }
    // Cleared only now that the sending has succeeded; cleared any earlier, a failure or a
    // dismissal would lose the score.
    manager->SetPersistedUnsubmittedScore(std::nullopt);
    Close(1);
}

void TournamentSubmitScoreView::Describe(TypeBuilder<TournamentSubmitScoreView>& type)
{
    type.Name("TournamentSubmitScoreView")
        .Base<UIView>()
        .Field("retryPivot", &TournamentSubmitScoreView::retryPivot)
        .Field("waitPivot", &TournamentSubmitScoreView::waitPivot)
        .Field("rankName", &TournamentSubmitScoreView::rankName)
        .Field("rankIcon", &TournamentSubmitScoreView::rankIcon)
        .Method("RetryClicked", &TournamentSubmitScoreView::RetryClicked)
        .Method("DismissClicked", &TournamentSubmitScoreView::DismissClicked);
}

} // namespace fizzmere::events
