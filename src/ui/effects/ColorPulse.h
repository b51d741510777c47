#pragma once

#include "core/math/Color.h"

namespace fizzmere {
template <typename T>
class TypeBuilder;
}

namespace fizzmere::ui {

/// A colour that swings from `colorA` to `colorB` and back: what the pulsing components of widgets and skeletons
/// share.
struct ColorPulse
{
    /// Pulses a second.
    float speed = 1;

    /// Above 1 the colour lingers near `colorA`.
    float bias = 1;

    /// An offset, in pulses.
    float phase = 0;
    Color colorA = Color::White();
    Color colorB{1, 1, 1, 0};

    /// The colour `elapsed` seconds after the pulse began. It begins half-way, moving towards `colorB`.
    Color At(float elapsed) const;

    /// Describes the members under their own names on a pulsing component; its source file includes the builder.
    template <class T>
    static void DescribeMembers(TypeBuilder<T>& type)
    {
        type.Field("speed", &ColorPulse::speed)
            .Field("bias", &ColorPulse::bias)
            .Field("phase", &ColorPulse::phase)
            .Field("colorA", &ColorPulse::colorA)
            .Field("colorB", &ColorPulse::colorB);
    }
};

} // namespace fizzmere::ui
