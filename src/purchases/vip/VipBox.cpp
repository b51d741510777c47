/*
 * Plays a box's opening and closing by switching between a closed and an open picture and sliding
 * a separate lid between two marker positions. Initialize sets the closed rest state, Open leaves
 * the open picture showing, and Close restores the rest state.
 */
#include "purchases/vip/VipBox.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/views/ViewParts.h"

namespace fizzmere::purchases {

namespace {

using ui::SetActive;

// A marker that is not set counts as the local origin.
Vector3 LocalPositionOf(const Weak<SceneObject>& object)
{
    return object ? object->LocalPosition() : Vector3(0);
}

} // namespace

void VipBox::Describe(TypeBuilder<VipBox>& type)
{
    type.Name("VipBox")
        .Base<Component>()
        .Field("closedPivot", &VipBox::closedPivot)
        .Field("openPivot", &VipBox::openPivot)
        .Field("lid", &VipBox::lid)
        .Field("lidStart", &VipBox::lidStart)
        .Field("lidEnd", &VipBox::lidEnd)
        .Field("lidAnimationCurve", &VipBox::lidAnimationCurve);
}

void VipBox::Initialize()
{
    SetActive(closedPivot, true);
    SetActive(openPivot, false);
    SetActive(lid, false);
}

Routine VipBox::Open()
{
    SetActive(closedPivot, false);
    SetActive(openPivot, true);
    SetActive(lid, true);
    co_yield FiberAnimation::MoveLocalTransform(lid, LocalPositionOf(lidStart), LocalPositionOf(lidEnd),
                                                lidAnimationCurve, LidSeconds);
    SetActive(lid, false);
}

Routine VipBox::Close()
{
    SetActive(lid, true);
    co_yield FiberAnimation::MoveLocalTransform(lid, LocalPositionOf(lidEnd), LocalPositionOf(lidStart),
                                                lidAnimationCurve, LidSeconds);
    SetActive(lid, false);
    // The pictures are swapped only after the lid has landed; swapped earlier, the box would look
    // shut under a moving lid.
    SetActive(closedPivot, true);
    SetActive(openPivot, false);
}

} // namespace fizzmere::purchases
