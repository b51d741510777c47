#pragma once

#include "core/math/Color.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

// The fade of a widget, as a routine.

namespace fizzmere::ui {

class UIWidget;

/// Neither overshoots, whatever the curve; both run out unseen when the widget is destroyed.
namespace UIFiberAnimations {

Routine FadeAlpha(Weak<UIWidget> widget, float from, float to, float duration, AnimationCurve curve = {});

} // namespace UIFiberAnimations

} // namespace fizzmere::ui
