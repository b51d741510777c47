/*
 * Declares a singleton asset that is purely a set of named animation curves, which its users read
 * directly as public members. Describe ties the members to their described names, so the two lists
 * have to change together.
 */
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::level {

/// The curves that many animations share.
class CurvesDatabase : public runtime::SingletonAsset<CurvesDatabase>
{
public:
    static void Describe(TypeBuilder<CurvesDatabase>& type);

    // The curves have no initializers here, so until data is filled in each holds whatever a
    // default-constructed AnimationCurve is.
    AnimationCurve longWobble;
    AnimationCurve wobblyButtonPress;
    AnimationCurve viewScaleIn;
    AnimationCurve viewSlideIn;
    AnimationCurve viewSlideOut;
    AnimationCurve wobblyScaleIn;
    AnimationCurve easeInOut;
    AnimationCurve aftermathFlyIn;
    AnimationCurve bonusMovesWobble;
    AnimationCurve conveyerBeltMove;
    AnimationCurve boosterAttentionCurve;
    AnimationCurve dailyQuestCrossAppear;
    AnimationCurve singingCurveNoSound;
    AnimationCurve conveyorBeltExit;
    AnimationCurve conveyorBeltEnter;
    AnimationCurve conveyorZModifier;
    AnimationCurve itemDropCurce;
    AnimationCurve itemDropScaleCurve;
    AnimationCurve currencyOverlayCurve;
    AnimationCurve unlimitedLivesCurve;
};

} // namespace fizzmere::level
