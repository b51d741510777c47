#pragma once

#include "ui/views/UIView.h"

namespace fizzmere {
class ClipPlayer;
}

namespace fizzmere::popups {

/// Cheers a won level with the game's logo, until its time is up or the player taps.
class FizzmereLogoView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<FizzmereLogoView>& type);

private:
    void ViewWillAppear() override;
    void Update() override;
    void CloseClicked() { Close(0); }

    Weak<ClipPlayer> logoAnimation;
    float duration = 0;
    float secondsShown = 0;
};

} // namespace fizzmere::popups
