#pragma once

#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::popups {

/// The easing that views share for their own tweens.
class CommonCurves : public runtime::SingletonAsset<CommonCurves>
{
public:
    static void Describe(TypeBuilder<CommonCurves>& type);

    AnimationCurve easeInOut;
};

} // namespace fizzmere::popups
