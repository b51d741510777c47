/*
 * Adds the types of views, their input and their animations to the package "gannetui", with the
 * names and fields that they have there. UIView lists its own in its Describe. The events of
 * ViewReporter join the same module at the end.
 */
#include "ui/views/RegisterViewTypes.h"

#include "core/types/TypeRegistry.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewLayerAnimation.h"
#include "ui/views/ViewReporter.h"

namespace fizzmere::ui {

void RegisterViewTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("gannetui");
    module.Add<UICamera, UIButton, UIView>();
    // The list holds names without values, so its order has to match that of the enumerators.
    module.Add<UIButton::ClickType>("UIButton.ClickType").Names({"Click", "Press", "Hold"});
    module.Add<UIButton::ButtonMood>("UIButton.ButtonMood").Names({"Neutral", "Confirm", "Dismiss"});
    module.Add<UIViewAnimator>("UIViewAnimator").Base<Component>();
    module.Add<ManualSortingViewComponent>("ManualSortingViewComponent")
        .Base<Component>()
        .Field("isManuallySorted", &ManualSortingViewComponent::isManuallySorted)
        .Field("manualSortingLayer", &ManualSortingViewComponent::manualSortingLayer);

    // The base stands ahead of the two animations that name it, and Mode ahead of the field that
    // uses it.
    module.Add<UIViewLayerAnimation>("UIViewLayerAnimation");
    module.Add<ViewLayerScaleAnimation>("ViewLayerScaleAnimation").Base<UIViewLayerAnimation>();
    module.Add<ViewLayerSlideInAnimation::Mode>("ViewLayerSlideInAnimation.Mode")
        .Names({"Up", "Down", "Left", "Right"});
    module.Add<ViewLayerSlideInAnimation>("ViewLayerSlideInAnimation")
        .Base<UIViewLayerAnimation>()
        .Field("curveIn", &ViewLayerSlideInAnimation::curveIn)
        .Field("curveOut", &ViewLayerSlideInAnimation::curveOut)
        .Field("mode", &ViewLayerSlideInAnimation::mode);
    ViewReporter::RegisterEvents(module);
}

} // namespace fizzmere::ui
