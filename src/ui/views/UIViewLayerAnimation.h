#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere::ui {

class UIView;

/// An asset that moves a whole view while it opens and closes. Many views share one. This base does nothing.
class UIViewLayerAnimation : public Object
{
public:
    virtual Routine AnimateIn(Weak<UIView> view);
    virtual Routine AnimateOut(Weak<UIView> view);
};

/// A short pop of the scale.
class ViewLayerScaleAnimation : public UIViewLayerAnimation
{
public:
    Routine AnimateIn(Weak<UIView> view) override;
    Routine AnimateOut(Weak<UIView> view) override;
};

/// Enters from one side and leaves to the same. Each curve's last key gives its duration.
class ViewLayerSlideInAnimation : public UIViewLayerAnimation
{
public:
    enum class Mode
    {
        Up,
        Down,
        Left,
        Right,
    };

    AnimationCurve curveIn;
    AnimationCurve curveOut;
    Mode mode = Mode::Up;

    Routine AnimateIn(Weak<UIView> view) override;
    Routine AnimateOut(Weak<UIView> view) override;

private:
    Vector3 GetDestination() const;
};

} // namespace fizzmere::ui
