/*
 * Plays the logo animation and closes the view once the frame times add up to more than the
 * duration.
 */
#include "popups/dialogs/FizzmereLogoView.h"

#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/time/Time.h"

namespace fizzmere::popups {

void FizzmereLogoView::Describe(TypeBuilder<FizzmereLogoView>& type)
{
    type.Name("FizzmereLogoView")
        .Base<UIView>()
        .Field("logoAnimation", &FizzmereLogoView::logoAnimation)
        .Field("duration", &FizzmereLogoView::duration)
        .Method("CloseClicked", &FizzmereLogoView::CloseClicked);
}

void FizzmereLogoView::ViewWillAppear()
{
    secondsShown = 0;
    logoAnimation->Play();
}

void FizzmereLogoView::Update()
{
    secondsShown += Time::DeltaTime();
    // Updates may go on while the view is closing, after a tap for instance, and must not close it
    // again.
    if (secondsShown > duration && !IsClosing())
        Close(0);
}

} // namespace fizzmere::popups
