#pragma once

#include "engine/scene/Component.h"

// The progress bars of popups.

namespace fizzmere::ui {
class UIFillModifier;
}

namespace fizzmere::popups {

/// Any progress at all shows at least `startFill` of the bar, so that its rounded end has room.
class UIProgressBar : public Component
{
public:
    float Progress() const { return progress; }
    void SetProgress(float value);

    /// The part of the bar over which the progress spreads.
    float FillModifier() const { return 1 - startFill; }

    static void Describe(TypeBuilder<UIProgressBar>& type);

private:
    Weak<ui::UIFillModifier> fillModifier;
    float startFill = 0.1f;
    float progress = 0;
};

} // namespace fizzmere::popups
