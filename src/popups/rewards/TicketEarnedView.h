#pragma once

#include "events/tournament/TournamentRank.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// Shows a tournament ticket of one rank and the level that unlocks that rank's tournaments. Its parameter is the
/// TournamentRank; without one the template's sprite and text stay. Closes with 0.
class TicketEarnedView : public ui::UIView
{
public:
    /// The level, as the player counts, from which the rank's tournaments are open; Bronze's for None.
    static int UnlockLevel(events::TournamentRank rank);

    static void Describe(TypeBuilder<TicketEarnedView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void DismissClicked() { Close(0); }

    Weak<ui::UILabel> description;
    Weak<ui::UISprite> ticket;
};

} // namespace fizzmere::popups
