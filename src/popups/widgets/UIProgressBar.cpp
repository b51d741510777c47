/*
 * Maps progress to the fill of a bar.
 */
#include "popups/widgets/UIProgressBar.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::popups {

void UIProgressBar::Describe(TypeBuilder<UIProgressBar>& type)
{
    type.Name("UIProgressBar")
        .Base<Component>()
        .Field("fillModifier", &UIProgressBar::fillModifier)
        .Field("startFill", &UIProgressBar::startFill);
}

void UIProgressBar::SetProgress(float value)
{
    progress = std::min(value, 1.0f);
    // With a startFill of 0.1, progress 0.5 fills 0.1 + 0.5 * 0.9 = 0.55 and 1 fills it all; zero
    // or less empties it.
    fillModifier->SetFillAmount(progress > 0 ? startFill + progress * FillModifier() : 0);
}

} // namespace fizzmere::popups
