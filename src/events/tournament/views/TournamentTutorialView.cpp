/*
 * Plays a list of tutorial messages in a speech bubble, one for each press of the button. Loading
 * takes the steps from the first view parameter and starts a fiber. That fiber and the button
 * handler share one flag, buttonHasBeenClicked, which the handler sets and the fiber polls once a
 * frame.
 */
#include "events/tournament/views/TournamentTutorialView.h"

#include "core/types/TypeBuilder.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::events {

void TournamentTutorialView::ViewLoad(const ui::ViewParameters&)
{
    const Any first = Parameter(0);
    // A parameter of another type leaves the list as it was. With an empty list the routine goes
    // straight to Close(0).
    if (const auto* given = first.TryGet<std::vector<TournamentSetup::TutorialStep>>())
        steps = *given;
    fiber->Start(ShowSteps());
}

Routine TournamentTutorialView::ShowSteps()
{
    // By index: a new showing may replace the list.
    for (std::size_t index = 0; index < steps.size(); ++index)
    {
        const TournamentSetup::TutorialStep step = steps[index];
        if (const auto bubble = frame->GetInstance<popups::TutorialSpeechBubble>())
        {
            bubble->SetCharacter(tutorialCharacter);
            bubble->SetMessage(step.Message());
        }
        buttonHasBeenClicked = false;
        while (!buttonHasBeenClicked)
            co_yield NextFrame;
        buttonHasBeenClicked = false;
    }
    Close(0);
}

void TournamentTutorialView::Describe(TypeBuilder<TournamentTutorialView>& type)
{
    type.Name("TournamentTutorialView")
        .Base<UIView>()
        .Field("frame", &TournamentTutorialView::frame)
        .Field("tutorialCharacter", &TournamentTutorialView::tutorialCharacter)
        .Method("ButtonClicked", &TournamentTutorialView::ButtonClicked);
}

} // namespace fizzmere::events
