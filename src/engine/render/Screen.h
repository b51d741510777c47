#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"

// The size, orientation and safe area of the surface the game is shown on.

namespace fizzmere {

enum class ScreenOrientation
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

/// The surface that the game is shown on, in pixels from its bottom left. The host keeps it up to date.
class Screen
{
public:
    /// The margins that notches and rounded corners cover.
    struct Insets
    {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
    };

    /// 640 x 960 until the host says otherwise.
    static int Width();
    static int Height();
    static Vector2 Size();

    /// Landscape left when wider than high, else portrait.
    static ScreenOrientation Orientation();
    static Rect SafeArea();

    static void Resize(int width, int height);
    static void SetInsets(const Insets& insets);
};

} // namespace fizzmere
