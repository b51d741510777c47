/*
 * Describes the settings asset that holds the shared curve and hands that curve out by value, so
 * callers need not check whether the asset has an instance.
 */
#include "popups/widgets/CommonCurves.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::popups {

void CommonCurves::Describe(TypeBuilder<CommonCurves>& type)
{
    type.Name("CommonCurves")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Settings]/Resources/CommonCurves.asset"})
        .Field("easeInOut", &CommonCurves::easeInOut);
}

AnimationCurve CommonCurves::EaseInOut()
{
    const Ref<CommonCurves>& curves = Instance();
    return curves ? curves->easeInOut : AnimationCurve::EaseInOut(0, 0, 1, 1);
}

} // namespace fizzmere::popups
