/*
 * Fills the tournament popups: the handover of the first tickets, the level a locked rank needs,
 * and the current rank at a tournament's end. Where a view takes a parameter, ViewLoad copies it
 * into a field, and the later steps work from that copy. The rewards are delivered by a routine
 * that runs apart from the view, so it goes on while the view closes. The Describe functions
 * register widgets and button handlers by name.
 */
#include "events/tournament/views/TournamentNoticeViews.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/RankLook.h"
#include "foundation/fibers/FiberCtrl.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {

namespace {

/// The popup of the unlock always grants this many, whatever the rewards hold.
constexpr int FreeBronzeTickets = 3;

} // namespace

void TournamentUnlockedView::ViewLoad(const ui::ViewParameters&)
{
    // TryGet hands out a pointer into the Any, so the Any is kept in a local until the value has
    // been copied.
    const Any first = Parameter(0);
    const auto* given = first.TryGet<TournamentUnlockedViewParameters>();
    // Without a parameter the rewards are empty and there is no callback, which also clears what
    // an earlier load left in the field.
    parameters = given ? *given : TournamentUnlockedViewParameters{};
    celebrationState->SetActive(false);
    continueIsClicked = false;
    title->SetText(fmt::format(fmt::runtime(L::Get("You just received {0} FREE Bronze Tickets!")), FreeBronzeTickets));
    description->SetText(L::Get("Prove you are the champion by joining a tournament!"));
    rewardGrid->Reset();
    rewardGrid->Initialize(parameters.rewards, true);
}

void TournamentUnlockedView::ViewDidAppear()
{
    celebrationState->SetActive(true);
}

void TournamentUnlockedView::ContinueClicked()
{
    // The flag is read and set in one step: the first press gets false and goes on, a second gets
    // true and stops, so one load delivers its rewards once.
    if (std::exchange(continueIsClicked, true))
        return;
    // The routine is static and takes its arguments by value, so it needs nothing from the view,
    // which starts closing on the next line.
    FiberCtrl::Pool().Run(DeliverRewards(rewardGrid, parameters.Completed));
    Close(0);
}

Routine TournamentUnlockedView::DeliverRewards(Weak<popups::RewardGrid> grid, std::function<void()> completed)
{
    // The grid is held weakly and may be gone by now. The animation is then skipped, but the
    // callback still runs.
    if (grid)
        co_yield grid->Animate(true, true);
    if (completed)
        completed();
}

void TournamentUnlockedView::Describe(TypeBuilder<TournamentUnlockedView>& type)
{
    type.Name("TournamentUnlockedView")
        .Base<UIView>()
        .Field("celebrationState", &TournamentUnlockedView::celebrationState)
        .Field("rewardGrid", &TournamentUnlockedView::rewardGrid)
        .Field("title", &TournamentUnlockedView::title)
        .Field("description", &TournamentUnlockedView::description)
        .Method("ContinueClicked", &TournamentUnlockedView::ContinueClicked);
}

void TournamentLockedView::ViewLoad(const ui::ViewParameters&)
{
    // A parameter of another type counts as none and leaves the rank unchanged.
    const Any first = Parameter(0);
    if (const auto rank = first.TryGet<TournamentRank>())
        rankToUnlockNext = *rank;
}

void TournamentLockedView::ViewWillAppear()
{
    rankName->SetText(RankLook::DisplayName(rankToUnlockNext));
    RankLook::ApplyFontStyle(*rankName, rankToUnlockNext);
    unlockLabel->SetText(fmt::format(fmt::runtime(L::Get("Complete level {0}")),
                                     TournamentManager::Instance()->LevelNrRequiredForTournament(rankToUnlockNext)));
    description->SetText(L::Get("Compete in tournaments and win fabulous prizes!"));
    trophy->SetTextureResource(RankLook::BigIcon(rankToUnlockNext));
}

void TournamentLockedView::Describe(TypeBuilder<TournamentLockedView>& type)
{
    type.Name("TournamentLockedView")
        .Base<UIView>()
        .Field("rankName", &TournamentLockedView::rankName)
        .Field("description", &TournamentLockedView::description)
        .Field("unlockLabel", &TournamentLockedView::unlockLabel)
        .Field("trophy", &TournamentLockedView::trophy)
        .Method("DismissClicked", &TournamentLockedView::DismissClicked);
}

void TournamentEndedView::ViewWillAppear()
{
    // Read anew at each appearance, as no parameter tells this view the rank.
    rank = TournamentManager::Instance()->GetCurrentRank();
    RankLook::ApplyFontStyle(*rankName, rank);
    rankName->SetText(RankLook::DisplayName(rank));
    rankIcon->SetTextureResource(RankLook::BigIcon(rank));
}

void TournamentEndedView::Describe(TypeBuilder<TournamentEndedView>& type)
{
    type.Name("TournamentEndedView")
        .Base<UIView>()
        .Field("rankName", &TournamentEndedView::rankName)
        .Field("rankIcon", &TournamentEndedView::rankIcon)
        .Field("selectionSprite", &TournamentEndedView::selectionSprite)
        .Method("ClaimButtonClicked", &TournamentEndedView::ClaimButtonClicked);
}

void TournamentCompletedView::Describe(TypeBuilder<TournamentCompletedView>& type)
{
    type.Name("TournamentCompletedView")
        .Base<UIView>()
        .Field("title", &TournamentCompletedView::title)
        .Field("description", &TournamentCompletedView::description)
        .Field("ticket", &TournamentCompletedView::ticket)
        .Method("DismissClicked", &TournamentCompletedView::DismissClicked);
}

} // namespace fizzmere::events
