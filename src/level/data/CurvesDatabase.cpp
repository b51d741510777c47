/*
 * Describes CurvesDatabase to the type system: the type's name, the path of its singleton asset,
 * and a name for each of its curves. No curve is computed or evaluated here.
 */
#include "level/data/CurvesDatabase.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::level {

// A curve is part of the described type only through its own Field call, so a member added to the
// class needs a matching line here. Member pointers tie each name to its storage, which lets the
// compiler catch a renamed member but not a changed string.
void CurvesDatabase::Describe(TypeBuilder<CurvesDatabase>& type)
{
    // The strings repeat the member spellings exactly, itemDropCurce and conveyerBeltMove
    // included. Changing one changes the described name even though the code still compiles.
    type.Name("CurvesDatabase")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/CurvesDatabase.asset"})
        .Field("longWobble", &CurvesDatabase::longWobble)
        .Field("wobblyButtonPress", &CurvesDatabase::wobblyButtonPress)
        .Field("viewScaleIn", &CurvesDatabase::viewScaleIn)
        .Field("viewSlideIn", &CurvesDatabase::viewSlideIn)
        .Field("viewSlideOut", &CurvesDatabase::viewSlideOut)
        .Field("wobblyScaleIn", &CurvesDatabase::wobblyScaleIn)
        .Field("easeInOut", &CurvesDatabase::easeInOut)
        .Field("aftermathFlyIn", &CurvesDatabase::aftermathFlyIn)
        .Field("bonusMovesWobble", &CurvesDatabase::bonusMovesWobble)
        .Field("conveyerBeltMove", &CurvesDatabase::conveyerBeltMove)
        .Field("boosterAttentionCurve", &CurvesDatabase::boosterAttentionCurve)
        .Field("dailyQuestCrossAppear", &CurvesDatabase::dailyQuestCrossAppear)
        .Field("singingCurveNoSound", &CurvesDatabase::singingCurveNoSound)
        .Field("conveyorBeltExit", &CurvesDatabase::conveyorBeltExit)
        .Field("conveyorBeltEnter", &CurvesDatabase::conveyorBeltEnter)
        .Field("conveyorZModifier", &CurvesDatabase::conveyorZModifier)
        .Field("itemDropCurce", &CurvesDatabase::itemDropCurce)
        .Field("itemDropScaleCurve", &CurvesDatabase::itemDropScaleCurve)
        .Field("currencyOverlayCurve", &CurvesDatabase::currencyOverlayCurve)
        .Field("unlimitedLivesCurve", &CurvesDatabase::unlimitedLivesCurve);
}

} // namespace fizzmere::level
