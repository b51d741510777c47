#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::events {

/// Tells the player that the star tournament has ended. OK closes with 1, so that the result is fetched; Close with 0
/// leaves the tournament for the next map visit.
class StarTournamentEndedView : public ui::UIView
{
public:
    static constexpr int Ok = 1;

    static void Describe(TypeBuilder<StarTournamentEndedView>& type);

private:
    void OkClicked() { Close(Ok); }
    void CloseClicked() { Close(0); }
};

} // namespace fizzmere::events
