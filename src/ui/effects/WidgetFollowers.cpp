/*
 * Passes a widget's place or size on to something else. The two modifiers take the bounds of the
 * mesh given to Modify and leave its vertices alone, while the transform follower copies a
 * position in LateUpdate. Without a target, none of them changes anything.
 */
#include "ui/effects/WidgetFollowers.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/input/UICamera.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::ui {

void UICameraWidgetFollower::Modify(MeshData& data)
{
    const Weak<UICamera> parent = UICamera::FindCameraForLayer(Owner()->Layer());
    if (!targetCamera || !parent)
        return;
    const auto toViewport = [&](Vector2 offset) {
        return Vector2(parent->CachedCamera()->WorldToViewportPoint(Owner()->Position() + Vector3(offset, 0)));
    };
    const auto [min, max] = data.GetMinMax();
    // Corners at (0.25, 0.25) and (0.75, 0.5) give a viewport size of (0.5, 0.25).
    targetCamera->viewport = Rect::FromCenter(toViewport({}), toViewport(max) - toViewport(min));
}

void UIElementTransformFollower::LateUpdate()
{
    if (target)
        target->SetPosition({Vector2(Owner()->Position()), target->Position().z});
}

void UISizeModifier::Modify(MeshData& data)
{
    const auto [min, max] = data.GetMinMax();
    if (targetToScale)
        targetToScale->SetSizeAndDoLayout(max - min + sizeModifier);
}

} // namespace fizzmere::ui
