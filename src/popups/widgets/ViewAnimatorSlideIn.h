#pragma once

#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {

/// The named sets of curves by which all popups move alike.
class ViewAnimatorCurves : public runtime::SingletonAsset<ViewAnimatorCurves>
{
public:
    struct Curve
    {
        std::string name;
        AnimationCurve in;
        AnimationCurve out;
        AnimationCurve inScale;
        AnimationCurve outScale;
    };

    std::optional<Curve> GetCurve(std::string_view name) const;

    std::vector<Curve> curves;
};

/// Slides its object in from beyond one edge of the screen, and pops its buttons in, in reading order.
class ViewAnimatorSlideIn : public ui::UIViewAnimator
{
public:
    enum class Mode
    {
        Up,
        Down,
        Left,
        Right,
    };

    Weak<SceneObject> AnimatingTransform() const;

    /// The name of its set of curves; a name that the curves do not know leaves the view where it waits.
    const std::string& CurveId() const { return curveId; }

    /// A screen and a margin away from where the object is now.
    Vector3 GetDestination(Mode edge) const;

    Routine AnimateIn() override;
    Routine AnimateOut() override;

    static void RegisterTypes(TypeModule& module);

private:
    void ViewWillAppear();
    void ViewDidDisappear();
    Routine Slide(Vector3 from, Vector3 to, AnimationCurve motion, AnimationCurve squash);

    Mode mode = Mode::Up;
    float delay = 0;
    bool skipOnTap = false;
    std::string curveId;
    bool animateParent = false;

    Vector3 orgLocalPos;
    std::optional<ViewAnimatorCurves::Curve> curve;
};

} // namespace fizzmere::popups
