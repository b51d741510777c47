#pragma once

#include "events/tournament/TournamentSetup.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/Tutorial.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIInstantiator;
}

namespace fizzmere::events {

/// Shows a list of steps one speech bubble at a time, each until the button is pressed, and closes after the last.
/// A press made before a step is waiting for it does not skip that step.
class TournamentTutorialView : public ui::UIView
{
public:
    const std::vector<TournamentSetup::TutorialStep>& Steps() const { return steps; }

    static void Describe(TypeBuilder<TournamentTutorialView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewUnload() override { fiber->Terminate(); }
    void ButtonClicked() { buttonHasBeenClicked = true; }
    Routine ShowSteps();

    Weak<ui::UIInstantiator> frame;
    level::Tutorial::Character tutorialCharacter = {};
    bool buttonHasBeenClicked = false;
    std::vector<TournamentSetup::TutorialStep> steps;
    Ref<Fiber> fiber = New<Fiber>();
};

} // namespace fizzmere::events
