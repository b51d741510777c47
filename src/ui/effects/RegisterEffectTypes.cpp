/*
 * Describes the effect components to a TypeModule, giving their names, bases and members as
 * strings beside the C++ ones. The strings stand apart from the C++ names, so renaming a member in
 * C++ leaves its registered name alone, while editing a string changes the name it is known by.
 */
#include "ui/effects/RegisterEffectTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/effects/ColorPulsator.h"
#include "ui/effects/DizzyStars.h"
#include "ui/effects/PolygonMesh.h"
#include "ui/effects/SpineSetTime.h"
#include "ui/effects/UIGradient.h"
#include "ui/effects/WidgetFollowers.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UIAtlas.h"

namespace fizzmere::ui {

void RegisterEffectTypes(TypeModule& module)
{
    // The list carries no values, so its order has to match the enum's: Vertical is 0 and
    // Horizontal is 1.
    module.Add<UIGradient::GradientDirection>("UIGradient.GradientDirection").Names({"Vertical", "Horizontal"});
    // The colours and the direction are registered through their setters, so a value set this way
    // also passes the setters' check for a real change.
    module.Add<UIGradient>("UIGradient")
        .Base<UIWidgetModifier>()
        .Property("Color1", &UIGradient::Color1, &UIGradient::SetColor1, Stored{})
        .Property("Color2", &UIGradient::Color2, &UIGradient::SetColor2, Stored{})
        .Property("Direction", &UIGradient::Direction, &UIGradient::SetDirection, Stored{});
    module.Add<ColorPulsator>();
    // The registered name has a prefix that the C++ class lacks, so the bare class name is a
    // different string.
    module.Add<DizzyStars>("GannetUI.DizzyStars")
        .Base<Component>()
        .Field("speed", &DizzyStars::speed)
        .Field("spriteName", &DizzyStars::spriteName)
        .Field("atlas", &DizzyStars::atlas)
        .Field("numStars", &DizzyStars::numStars)
        .Field("spriteSize", &DizzyStars::spriteSize);
    module.Add<UICameraWidgetFollower>("UICameraWidgetFollower")
        .Base<UIWidgetModifier>()
        .Field("targetCamera", &UICameraWidgetFollower::targetCamera);
    module.Add<UIElementTransformFollower>("UIElementTransformFollower")
        .Base<Component>()
        .Field("target", &UIElementTransformFollower::target);
    module.Add<UISizeModifier>("UISizeModifier")
        .Base<UIWidgetModifier>()
        .Field("targetToScale", &UISizeModifier::targetToScale)
        .Field("sizeModifier", &UISizeModifier::sizeModifier);
    module.Add<SpineSetTime>("SpineSetTime").Base<Component>().Field("startTime", &SpineSetTime::startTime);
    module.Add<PolygonMesh>("PolygonMesh").Base<Component>();
}

} // namespace fizzmere::ui
