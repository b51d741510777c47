#pragma once

#include "ui/views/UIView.h"

#include <optional>

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// What the hunt's chest holds and how long the hunt runs. Both buttons close it with 0; its continue button opens the
/// hunt's map when that is not shown already. Its one parameter, whether the hunt is being continued, is not read.
class TreasureHuntRewardInfoView : public ui::UIView
{
public:
    void Dismiss() { Close(0); }
    void Continue();

    static void Describe(TypeBuilder<TreasureHuntRewardInfoView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void Update() override;

    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UILabel> timeLeftLabel;

    /// Real time of the last label update; none before the first.
    std::optional<double> lastUpdated;
};

} // namespace fizzmere::events
