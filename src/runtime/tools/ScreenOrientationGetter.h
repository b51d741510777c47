/*
 * Tells the current screen orientation and the one to turn to, behind an interface that can be
 * replaced. Nothing is stored; Screen is asked on each call.
 */
#pragma once

#include "core/object/Ref.h"
#include "engine/render/Screen.h"

namespace fizzmere::runtime {

class IScreenOrientationGetter : public virtual Object
{
public:
    virtual ScreenOrientation GetOrientation() const = 0;

    /// Portrait for either landscape, else landscape left.
    virtual ScreenOrientation GetOppositeOrientation() const = 0;
};

class ScreenOrientationGetter : public IScreenOrientationGetter
{
public:
    ScreenOrientation GetOrientation() const override { return Screen::Orientation(); }

    ScreenOrientation GetOppositeOrientation() const override
    {
        using enum ScreenOrientation;
        // Read once, so that both comparisons see the same value.
        const ScreenOrientation current = GetOrientation();
        // Applying this twice need not lead back: LandscapeRight gives Portrait, which gives
        // LandscapeLeft.
        return current == LandscapeLeft || current == LandscapeRight ? Portrait : LandscapeLeft;
    }
};

} // namespace fizzmere::runtime
