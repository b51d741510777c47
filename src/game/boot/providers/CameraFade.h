#pragma once

#include "runtime/console/RuntimeConsole.h"

namespace fizzmere::game {

/// Dims every view behind the console with the view manager's front fill.
class CameraFade : public runtime::ICameraFade
{
public:
    static constexpr float FadedAlpha = 0.75f;

    void FadeOut() override;
    void FadeIn() override;
};

} // namespace fizzmere::game
