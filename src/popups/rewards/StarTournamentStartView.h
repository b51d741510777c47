#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// Announces a star tournament with its time left. Its parameter is whether it only reminds: then its button reads
/// "Continue" and closes with 0. At the first announcement the button opens the tournament's leaderboard instead.
/// Dismissing closes with 0.
class StarTournamentStartView : public ui::UIView
{
public:
    bool IsReminder() const { return isReminder; }

    static void Describe(TypeBuilder<StarTournamentStartView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void Update() override;
    void BeginClicked();
    void Dismiss() { Close(0); }

    Weak<ui::UILabel> timerLabel;
    Weak<ui::UIInstantiator> buttonInstantiator;
    bool isReminder = false;
};

} // namespace fizzmere::popups
