/*
 * Describes the ended view to the type system, which makes its two private click handlers
 * reachable by their registered names.
 */
#include "events/star_tournament/views/StarTournamentEndedView.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::events {

void StarTournamentEndedView::Describe(TypeBuilder<StarTournamentEndedView>& type)
{
    type.Name("StarTournamentEndedView")
        .Base<UIView>()
        .Method("OkClicked", &StarTournamentEndedView::OkClicked)
        .Method("CloseClicked", &StarTournamentEndedView::CloseClicked);
}

} // namespace fizzmere::events
