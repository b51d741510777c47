#pragma once

#include "level/flows/PostLevelAction.h"
#include "ui/views/UIView.h"

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::purchases::piggy_bank {
class PiggyBankCollector;
}

namespace fizzmere::popups {

/// Follows a lost attempt, and closes with a PostLevelAction: to try again or to leave.
class LevelFailedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<LevelFailedView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewDidAppear() override;

    void DismissClicked() { Close(level::PostLevelAction::Exit); }
    void RetryButtonClicked() { Close(level::PostLevelAction::ReplayLevel); }

    Weak<board_view::SoundReference> levelFailedJingle;
    Weak<purchases::piggy_bank::PiggyBankCollector> piggyBankCollector;
};

} // namespace fizzmere::popups
