#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::popups {
class ButtonWithTitle;
class RewardGrid;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// What the Wafer Heist is, what it pays and how long it runs. Its one parameter tells whether the player is
/// continuing a climb ("Continue!") or beginning one ("Begin!"). Closes with 1 to play, 0 when dismissed.
class OneLifeChallengeStartInfoView : public ui::UIView
{
public:
    void Dismiss() { Close(0); }
    void Continue() { Close(1); }

    static void Describe(TypeBuilder<OneLifeChallengeStartInfoView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void Update() override;

    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UILabel> timeLeftLabel;
    Weak<popups::ButtonWithTitle> buttonInstantiator;

    /// Real time of the last label update; none before the first.
    std::optional<double> lastUpdated;
};

} // namespace fizzmere::meta
