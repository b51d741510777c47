#include "popups/rewards/StarTournamentStartView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::popups {

void StarTournamentStartView::ViewLoad(const ui::ViewParameters& parameters)
{
    if (buttonInstantiator)
        AimPlacedButton(*buttonInstantiator, Owner(), "BeginClicked");
    isReminder = !parameters.empty() && parameters.front().GetOr(false);
    if (!isReminder || !buttonInstantiator)
        return;
    const auto button = buttonInstantiator->GetInstance();
    if (const auto label = button ? button->GetComponentInChildren<ui::UILabel>(Inactive::Include) : nullptr)
        label->SetText(L::Get("Continue"));
}

void StarTournamentStartView::Update()
{
    // TODO(star-tournament): show the star tournament manager's GetTimeRemainingForStarTournamentAsString in
    // timerLabel.
}

void StarTournamentStartView::BeginClicked()
{
    // TODO(star-tournament): at the first announcement, show the StarTournamentLeaderboardView with the manager and
    // close with its view state, for the opener to wait on.
    Close(0);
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
