/*
 * Keeps the display over the tournament map current and routes its buttons to other views. Scores,
 * rank icon and next opponent are refreshed when the view appears and again on state events while
 * the tournament is active; the countdown is rewritten in Update. The lives overlay is obtained on
 * appearing, gets its tap handler and place on focus, loses the handler when focus goes, and is
 * released once the view has disappeared.
 */
#include "events/tournament/views/TournamentViewButtons.h"

#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/RankLook.h"
#include "events/tournament/views/TournamentInfoView.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "events/tournament/views/TournamentMapAvatarToBeat.h"
#include "map/MainMapView.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/LivesOverlay.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::events {

using ui::UIViewManager;

void TournamentViewButtons::UpdateUI()
{
    const auto manager = TournamentManager::Instance();
    // The rewards button and the next opponent may be unset and are then skipped; totalScore is
    // used without a check, so it has to be bound.
    if (const auto button = rewardsButton ? rewardsButton->GetInstance<popups::ButtonWithBadge>() : nullptr)
        button->SetIconSpriteName(RankLook::IconSprite(manager->GetCurrentRank()));
    totalScore->SetText(manager->GetTotalScoreForTournament());
    if (nextPlayerToBeat)
        nextPlayerToBeat->UpdateUI(manager->FindNextPlayerToBeatInfo());
}

void TournamentViewButtons::GoToMapView()
{
    UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>();
}

void TournamentViewButtons::ViewWillAppear()
{
    // The button comes from a template of its own, whose clicks would not reach this view.
    if (const auto button = rewardsButton ? rewardsButton->GetInstance<popups::ButtonWithBadge>() : nullptr)
    {
        // The target is named by a string, so renaming the method means changing this text and the
        // entry in Describe together.
        button->GetButton()->receiver = Owner();
        button->GetButton()->methodName = "ShowRankRewardsClicked";
    }
    UpdateUI();
    // Paired with the Unsubscribe in ViewWillDisappear, which must name the same object and method
    // to undo it.
    TournamentManager::Instance()->Cloud().TournamentStateUpdatedEvent.Subscribe(
        this, &TournamentViewButtons::OnStateUpdated);
    livesOverlay = ObtainOverlay<popups::LivesOverlay>();
    if (livesOverlay)
        livesOverlay->ChangeLivesType(player_state::InventoryItem::TournamentLife);
}

void TournamentViewButtons::OnStateUpdated()
{
    // An event that arrives once the tournament is no longer active leaves the last values on
    // display.
    if (TournamentManager::Instance()->Cloud().TournamentActive())
        UpdateUI();
}

void TournamentViewButtons::Update()
{
    if (UIViewManager::Instance()->IsEscapeKeyDownAndAvailable(Owner()->Layer()))
    {
        // Leaving ends this frame's work, so the countdown is not touched after the switch has
        // been asked for.
        GoToMapView();
        return;
    }
    countdown->SetText(TournamentManager::Instance()->GetTimeRemainingForTournamentAsString());
}

void TournamentViewButtons::ViewGotFocus()
{
    if (!livesOverlay)
        return;
    // A tap matters only at zero lives or below: with one life left it does nothing. The lambda
    // captures nothing, so it does not depend on this view's lifetime.
    livesOverlay->OnLifeButtonClicked = [] {
        if (TournamentManager::Instance()->Lives() <= 0)
            UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>({Any(true)});
    };
    // The handler is already set here; without an anchor the overlay just keeps its own position
    // and size.
    if (!lifeButtonAnchor)
        return;
    livesOverlay->Owner()->SetPosition(lifeButtonAnchor->Owner()->Position());
    livesOverlay->GetElement()->SetSizeAndDoLayout(lifeButtonAnchor->Size());
}

void TournamentViewButtons::ViewLostFocus()
{
    // While another view has the focus, a tap on the overlay must not open the lives view from
    // here.
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = nullptr;
}

void TournamentViewButtons::ViewWillDisappear()
{
    TournamentManager::Instance()->Cloud().TournamentStateUpdatedEvent.Unsubscribe(
        this, &TournamentViewButtons::OnStateUpdated);
}

void TournamentViewButtons::ViewDidDisappear()
{
    // Released after the view is gone rather than in ViewWillDisappear, so this view holds the
    // overlay until then. Clearing the pointer makes the focus methods skip it.
    ReleaseOverlay<popups::LivesOverlay>();
    livesOverlay = nullptr;
}

void TournamentViewButtons::OnDisabled()
{
    UIView::OnDisabled();
    showViewFiber->Terminate();
}

void TournamentViewButtons::ShowRankRewardsClicked()
{
    UIViewManager::Instance()->ShowView<TournamentInfoView>({Any(TournamentManager::Instance()->GetCurrentRank())});
}

void TournamentViewButtons::TournamentLeaderboardButtonClicked()
{
    UIViewManager::Instance()->ShowView<TournamentLeaderboardView>();
}

void TournamentViewButtons::Describe(TypeBuilder<TournamentViewButtons>& type)
{
    type.Name("TournamentViewButtons")
        .Base<UIView>()
        .Field("totalScore", &TournamentViewButtons::totalScore)
        .Field("countdown", &TournamentViewButtons::countdown)
        .Field("rewardsButton", &TournamentViewButtons::rewardsButton)
        .Field("nextPlayerToBeat", &TournamentViewButtons::nextPlayerToBeat)
        .Field("nextToBeatPivot", &TournamentViewButtons::nextToBeatPivot)
        .Field("lifeButtonAnchor", &TournamentViewButtons::lifeButtonAnchor)
        .Method("ShowRankRewardsClicked", &TournamentViewButtons::ShowRankRewardsClicked)
        .Method("TournamentLeaderboardButtonClicked", &TournamentViewButtons::TournamentLeaderboardButtonClicked)
        .Method("BackToMapViewClicked", &TournamentViewButtons::BackToMapViewClicked);
}

} // namespace fizzmere::events
