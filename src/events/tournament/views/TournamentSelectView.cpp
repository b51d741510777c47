/*
 * Runs the choice of a tournament rank, from filling the rank items to closing with a result.
 * ViewLoad fills each item and routes its join button to HandleJoin, which either explains a
 * locked rank or starts Join on a fiber of its own. A second fiber keeps the countdown and the
 * visible panels in step with the cloud state while the view is shown. Both fibers end when the
 * view is about to disappear.
 */
#include "events/tournament/views/TournamentSelectView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Clock.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/RankLook.h"
#include "events/tournament/views/TournamentInfoView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/shop/TicketShopView.h"
#include "purchases/tickets/TicketPanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {

using ui::UIViewManager;

namespace {

// Shorter than a second, so the hh:mm:ss countdown does not skip values.
constexpr float RefreshSeconds = 0.5f;

// Ends when the shop closes, so whoever yields on it resumes after the player has left the shop.
Routine OpenTicketShop(TournamentRank rank)
{
    co_yield UIViewManager::Instance()->ShowView<popups::TicketShopView>({Any(rank)})->WaitForClose();
}

} // namespace

void TournamentSelectItem::UpdateUI(TournamentRank rank)
{
    // Stored first because the info and join buttons, and the view's search by rank, all read it.
    currentRank = rank;
    const auto manager = TournamentManager::Instance();
    const bool unlocked = manager->IsTournamentRankUnlocked(rank);
    joinablePivot->SetActive(unlocked);
    lockedPivot->SetActive(!unlocked);
    if (!unlocked)
        unlockLabel->SetText(
            fmt::format(fmt::runtime(L::Get("Until level {0}")), manager->LevelNrRequiredForTournament(rank)));

    rankTitle->SetText(RankLook::DisplayName(rank));
    RankLook::ApplyFontStyle(*rankTitle, rank);
    rankCostIcon->SetSpriteName(RankLook::TicketIcon(rank));

    rewardGrid->Reset();
    // Only the first prize band is shown. When the rank has no config or no prizes, the grid stays
    // empty after the reset above.
    const std::optional<TournamentRankConfig> prizes = manager->GetRewardsForTournamentRank(rank);
    if (prizes && !prizes->prizes.empty())
        rewardGrid->Initialize(prizes->prizes.front().rewards, true);
}

void TournamentSelectItem::TournamentInfoButtonClicked()
{
    UIViewManager::Instance()->ShowView<TournamentInfoView>({Any(currentRank)});
}

void TournamentSelectItem::JoinButtonClicked()
{
    if (JoinClicked)
        JoinClicked(currentRank);
}

void TournamentSelectItem::Describe(TypeBuilder<TournamentSelectItem>& type)
{
    type.Name("TournamentSelectItem")
        .Base<Component>()
        .Field("rankTitle", &TournamentSelectItem::rankTitle)
        .Field("rewardGrid", &TournamentSelectItem::rewardGrid)
        .Field("rankCostIcon", &TournamentSelectItem::rankCostIcon)
        .Field("joinablePivot", &TournamentSelectItem::joinablePivot)
        .Field("lockedPivot", &TournamentSelectItem::lockedPivot)
        .Field("unlockLabel", &TournamentSelectItem::unlockLabel)
        .Method("TournamentInfoButtonClicked", &TournamentSelectItem::TournamentInfoButtonClicked)
        .Method("JoinButtonClicked", &TournamentSelectItem::JoinButtonClicked);
}

std::string TournamentSelectView::TimeToEnd()
{
    const TournamentCloudManager& cloud = TournamentManager::Instance()->Cloud();
    if (!cloud.TournamentValid())
        return "00:00:00";
    // Clamped at zero, so an end time already passed gives 00:00:00 and not negative digits.
    const std::int64_t seconds = std::max<std::int64_t>(
        0, static_cast<std::int64_t>((cloud.TournamentUtcEndTime() - Clock::UtcNow()).TotalSeconds()));
    // Whole days are rounded down: 90000 seconds, or 25 hours, reads "1 day", and 172800 reads "2
    // days".
    const std::int64_t days = seconds / 86400;
    if (days == 1)
        return L::Get("1 day");
    if (days > 1)
        return fmt::format(fmt::runtime(L::Get("{0} days")), days);
    // Less than a day is left here, so the hours stay below 24: 3725 seconds gives 01:02:05.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void TournamentSelectView::ViewLoad(const ui::ViewParameters&)
{
    // Gold first.
    for (std::size_t index = 0; index < rankItems.size(); ++index)
        if (const auto item = rankItems[index]->GetInstance<TournamentSelectItem>())
        {
            // Slots 0, 1 and 2 become the rank values 3, 2 and 1, so the order of rankItems
            // decides which slot shows which rank, and the formula fits three slots.
            item->UpdateUI(static_cast<TournamentRank>(3 - static_cast<int>(index)));
            // The item stores this handler, so it holds the view weakly and does nothing once the
            // view is gone.
            item->JoinClicked = [view = Weak<TournamentSelectView>(this)](TournamentRank rank) {
                if (view)
                    view->HandleJoin(rank);
            };
        }
    if (const auto panel = Panel())
        panel->Init(TournamentRank::Bronze);
    // Set here as well as in the loop, which starts only after the view has appeared; the first
    // frames would otherwise lack the right time.
    timerCountdown->SetText(TimeToEnd());
    UpdatePivots();
}

void TournamentSelectView::ViewDidAppear()
{
    updateFiber->Start(UpdateLoop());
}

void TournamentSelectView::ViewWillDisappear()
{
    // Stops the endless update loop and any join still running, so neither works on a view that is
    // going away.
    updateFiber->Terminate();
    joinFiber->Terminate();
}

// Chooses between three states: open shows the ranks, closed but not yet ended shows the notice,
// and ended leaves everything as it was.
void TournamentSelectView::UpdatePivots()
{
    const auto manager = TournamentManager::Instance();
    const TournamentCloudManager& cloud = manager->Cloud();
    // While joining is closed, its notice stands where the ranks are, whose texts would show through its shade.
    const auto showRanks = [this](bool shown) {
        for (const Weak<ui::UIInstantiator>& rank : rankItems)
            if (rank)
                rank->Owner()->SetActive(shown);
    };
    if (cloud.TournamentOpen())
    {
        showRanks(true);
        joinablePivot->SetActive(true);
        unjoinablePivot->SetActive(false);
        notifyPivot->SetActive(false);
        dontNotifyPivot->SetActive(false);
        return;
    }
    // An ended tournament says nothing about the next one, so the panels wait until UpdateLoop has
    // refreshed the status.
    if (cloud.TournamentEnded())
        return;
    const bool notified = manager->UserWillBeNotifiedWhenTournamentIsJoinable();
    showRanks(false);
    joinablePivot->SetActive(false);
    unjoinablePivot->SetActive(true);
    // Exactly one of the two is active: the confirmation once a notification is requested,
    // otherwise the offer.
    notifyPivot->SetActive(notified);
    dontNotifyPivot->SetActive(!notified);
}

Routine TournamentSelectView::UpdateLoop()
{
    while (true)
    {
        timerCountdown->SetText(TimeToEnd());
        const auto manager = TournamentManager::Instance();
        if (!manager->Cloud().TournamentOpen() && manager->Cloud().TournamentEnded())
        {
            // Shared with the callback, so the flag stays valid for it even if this fiber is
            // terminated during the wait. It starts false, so a callback that never came counts as
            // a failure.
            auto refreshed = std::make_shared<bool>(false);
            co_yield manager->UpdateStatusOrShowDialog([refreshed](bool didSucceed) { *refreshed = didSucceed; });
            if (!*refreshed)
            {
                // Without a fresh status there is nothing valid to choose from, so the view closes
                // as dismissed.
                Close(CloseType::Dismissed);
                co_return;
            }
        }
        // Comes after the refresh, so a newly opened tournament shows its ranks in this same pass.
        UpdatePivots();
        co_yield FiberHelper::Wait(RefreshSeconds);
    }
}

void TournamentSelectView::HandleJoin(TournamentRank rank)
{
    // One join at a time: further presses are dropped while one is running or the view is closing.
    if (IsJoining() || IsClosing())
        return;
    if (!TournamentManager::Instance()->IsTournamentRankUnlocked(rank))
    {
        UIViewManager::Instance()->ShowView<TournamentLockedView>({Any(rank)});
        return;
    }
    joinFiber->Start(Join(rank));
}

Routine TournamentSelectView::Join(TournamentRank rank)
{
    auto joined = std::make_shared<bool>(false);
    // The manager gets the shop as a routine and reports the outcome through the shared flag,
    // which is read once the yield returns.
    co_yield TournamentManager::Instance()->TryJoin(
        rank, [](TournamentRank needed) { return OpenTicketShop(needed); },
        [joined](bool didSucceed) { *joined = didSucceed; });
    // A failed join leaves the view open, so the player can try again or pick another rank.
    if (!*joined)
        co_return;

    const auto item = ItemOfRank(rank);
    // The ticket flies from the panel to the cost icon of the joined rank. If either end is
    // missing the flight is skipped, and the view still closes as joined.
    if (const auto panel = Panel(); panel && item)
        co_yield panel->AnimateTicket(rank, purchases::TicketPanel::AnimationDirection::FromPanel,
                                      item->RankCostIcon()->Owner()->Position());
    Close(CloseType::Joined);
}

// Compares the rank each item was filled with, so it finds nothing before ViewLoad has run; the
// result is null when no slot shows the rank.
Weak<TournamentSelectItem> TournamentSelectView::ItemOfRank(TournamentRank rank) const
{
    for (const Weak<ui::UIInstantiator>& slot : rankItems)
        if (const auto item = slot->GetInstance<TournamentSelectItem>(); item && item->Rank() == rank)
            return item;
    return nullptr;
}

Weak<purchases::TicketPanel> TournamentSelectView::Panel() const
{
    return ticketPanel ? ticketPanel->GetInstance<purchases::TicketPanel>() : nullptr;
}

void TournamentSelectView::TicketPanelClicked()
{
    // No rank was picked here, so the shop opens on the highest one available to the player.
    UIViewManager::Instance()->ShowView<popups::TicketShopView>(
        {Any(TournamentManager::Instance()->GetHighestAvailableTournament())});
}

void TournamentSelectView::NotifyMeWhenTournamentIsJoinable()
{
    // The panels are not touched here; UpdateLoop reads the request on its next pass, about half a
    // second later at most, and swaps the offer for the confirmation.
    TournamentManager::Instance()->NotifyUserWhenTournamentIsJoinable();
}

void TournamentSelectView::Describe(TypeBuilder<TournamentSelectView>& type)
{
    type.Name("TournamentSelectView")
        .Base<UIView>()
        .Field("rankItems", &TournamentSelectView::rankItems)
        .Field("timerCountdown", &TournamentSelectView::timerCountdown)
        .Field("ticketPanel", &TournamentSelectView::ticketPanel)
        .Field("unjoinablePivot", &TournamentSelectView::unjoinablePivot)
        .Field("notifyPivot", &TournamentSelectView::notifyPivot)
        .Field("dontNotifyPivot", &TournamentSelectView::dontNotifyPivot)
        .Field("joinablePivot", &TournamentSelectView::joinablePivot)
        .Method("DismissClicked", &TournamentSelectView::DismissClicked)
        .Method("TicketPanelClicked", &TournamentSelectView::TicketPanelClicked)
        .Method("NotifyMeWhenTournamentIsJoinable", &TournamentSelectView::NotifyMeWhenTournamentIsJoinable);
}

} // namespace fizzmere::events
