#pragma once

#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::popups {

/// The easing that views share for their own tweens.
class CommonCurves : public runtime::SingletonAsset<CommonCurves>
{
public:
    static void Describe(TypeBuilder<CommonCurves>& type);

    /// The shared ease-in-out, or a plain one where the settings asset is not there.
    static AnimationCurve EaseInOut();

    AnimationCurve easeInOut;
};

} // namespace fizzmere::popups
