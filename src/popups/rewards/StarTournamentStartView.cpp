/*
 * Announces a running star tournament, or reminds the player of it, with a countdown. ViewLoad
 * decides between the two from its parameter, and BeginClicked follows that choice: a reminder
 * just closes, while a first announcement opens the leaderboard and hands its state to whoever
 * opened this view.
 */
#include "popups/rewards/StarTournamentStartView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/star_tournament/views/StarTournamentLeaderboardView.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {

void StarTournamentStartView::ViewLoad(const ui::ViewParameters& parameters)
{
    if (buttonInstantiator)
        AimPlacedButton(*buttonInstantiator, Owner(), "BeginClicked");
    // With no parameter the view counts as a first announcement. The empty check must stand before
    // front(), which needs an element.
    isReminder = !parameters.empty() && parameters.front().GetOr(false);
    if (!isReminder || !buttonInstantiator)
        return;
    // From here on it is a reminder. Inactive children are searched too, so the label is found
    // even while it is hidden.
    const auto button = buttonInstantiator->GetInstance();
    if (const auto label = button ? button->GetComponentInChildren<ui::UILabel>(Inactive::Include) : nullptr)
        label->SetText(L::Get("Continue"));
}

void StarTournamentStartView::Update()
{
    // Without a tournament the label keeps its last text.
    if (const auto tournament = events::StarTournamentManager::Find(); tournament && timerLabel)
        timerLabel->SetText(tournament->GetTimeRemainingForStarTournamentAsString());
}

void StarTournamentStartView::BeginClicked()
{
    const auto tournament = events::StarTournamentManager::Find();
    const auto views = ui::UIViewManager::Instance().Lock();
    // Without a tournament or a view manager there is no leaderboard to open, so a first
    // announcement then ends like a reminder.
    if (isReminder || !tournament || !views)
    {
        Close(0);
        return;
    }
    // The opener waits on the leaderboard's state.
    const Ref<ui::UIViewState> leaderboard = views->ShowView<events::StarTournamentLeaderboardView>({Any(tournament)});
    Close(Any(leaderboard));
}

void StarTournamentStartView::Describe(TypeBuilder<StarTournamentStartView>& type)
{
    type.Name("StarTournamentStartView")
        .Base<UIView>()
        .Field("timerLabel", &StarTournamentStartView::timerLabel)
        .Field("buttonInstantiator", &StarTournamentStartView::buttonInstantiator)
        .Method("BeginClicked", &StarTournamentStartView::BeginClicked)
        .Method("Dismiss", &StarTournamentStartView::Dismiss);
}

} // namespace fizzmere::popups
