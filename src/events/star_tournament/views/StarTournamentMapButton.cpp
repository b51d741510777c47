/*
 * Drives the star tournament's button on the map. It holds no tournament state and looks up the
 * manager on each call, so visibility, label and tap follow the manager's current state. Once the
 * present request has been sent, the label shows a loading text and taps are ignored.
 */
#include "events/star_tournament/views/StarTournamentMapButton.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/star_tournament/StarTournamentCloud.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::events {

void StarTournamentMapButton::Describe(TypeBuilder<StarTournamentMapButton>& type)
{
    type.Name("StarTournamentMapButton")
        .Base<map::SideMapButton>()
        .Field("timerLabel", &StarTournamentMapButton::timerLabel);
}

// The argument is not used, which is why the label update below can pass null.
bool StarTournamentMapButton::VisibilityChecker(const Ref<Object>&) const
{
    const auto tournament = StarTournamentManager::Find();
    if (!tournament || !tournament->IsEnabled() || !tournament->ActivatedInstance())
        return false;
    const auto data = tournament->CustomInstanceData();
    return data && data->startedViewPresented;
}

Vector2 StarTournamentMapButton::Size() const
{
    return ui::GetElementSize(*this);
}

void StarTournamentMapButton::Setup()
{
    Clicked.Subscribe(this, &StarTournamentMapButton::Tap);
}

void StarTournamentMapButton::UpdateOncePerSecond()
{
    const auto tournament = StarTournamentManager::Find();
    // Applies the same test as the button's visibility, so the label is left alone while there is
    // no announced tournament.
    if (!timerLabel || !tournament || !VisibilityChecker(nullptr))
        return;
    timerLabel->SetText(tournament->HasSentPresentRequest() ? L::Get("Loading...")
                                                            : tournament->GetTimeRemainingForStarTournamentAsString());
}

void StarTournamentMapButton::Tap() const
{
    const auto tournament = StarTournamentManager::Find();
    if (tournament && tournament->IsEnabled() && !tournament->HasSentPresentRequest())
        tournament->Cloud().SyncStatus();
}

} // namespace fizzmere::events
