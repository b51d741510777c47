#pragma once

#include "map/side_buttons/SideMapButton.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// The announced tournament's button on the map's left with its time left; a tap refreshes and opens the leaderboard.
class StarTournamentMapButton : public map::SideMapButton
{
public:
    AreaSide Side() const override { return AreaSide::Left; }
    bool VisibilityChecker(const Ref<Object>& data) const override;
    Vector2 Size() const override;
    Ref<Object> Data() const override { return nullptr; }

    /// Starts the status sync unless the end flow's present call is in flight.
    void Tap() const;

    static void Describe(TypeBuilder<StarTournamentMapButton>& type);

protected:
    void Setup() override;
    void UpdateOncePerSecond() override;

private:
    Weak<ui::UILabel> timerLabel;
};

} // namespace fizzmere::events
