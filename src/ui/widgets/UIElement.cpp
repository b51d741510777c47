/*
 * Keeps a UI node's rectangle and moves its children along when its size changes. An ordinary
 * resize only marks the element, and LateUpdate lays it out once no ancestor waits for a layout;
 * SetSizeAndDoLayout does so at once. DoLayout hands over to a custom layout or lets the children
 * follow from lastSize to the current size, and FollowParent calls DoLayout in turn, so one call
 * carries down the tree. Growth is measured from lastSize, which must therefore be settled before
 * the size is overwritten.
 */
#include "ui/widgets/UIElement.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIMath.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {
namespace {

/// A child's extent along one axis of its parent.
struct Span
{
    float center = 0;
    float length = 0;
};

struct AxisRule
{
    bool isFlexible = false;
    bool anchorsLow = false;
    bool anchorsHigh = false;
};

/// Works with the growth of the two margins, so that a layout at an unchanged size leaves the child exactly as it is.
Span Follow(Span child, AxisRule rule, float oldLength, float newLength)
{
    const float growth = newLength - oldLength;
    const auto growthOfMargin = [&](float margin, bool isAnchored) {
        if (isAnchored)
            return 0.f;
        // A flexible margin keeps its share: when the parent grows from 100 to 200, a centred
        // child of 20 has margins of 40 that become 80, and its length becomes 40. A parent of
        // zero length has no shares to keep, so the child takes the growth itself.
        if (rule.isFlexible)
            return oldLength == 0 ? 0 : margin * growth / oldLength;
        // With one side anchored the other margin takes all the growth, and with none the two
        // share it; the length stays the same in both cases.
        return rule.anchorsLow || rule.anchorsHigh ? growth : growth / 2;
    };
    const float meanMargin = (oldLength - child.length) / 2;
    const float low = growthOfMargin(meanMargin + child.center, rule.anchorsLow);
    const float high = growthOfMargin(meanMargin - child.center, rule.anchorsHigh);
    // Positions count from the parent's centre. Growth of 100 with only the low side anchored
    // gives low 0 and high 100, which moves the child by -50, along with the low edge. With both
    // sides anchored, the length takes the whole growth.
    return {child.center + (low - high) / 2, child.length + (growth - low - high)};
}

} // namespace

template <class T>
const Weak<T>& UIElement::FindCompanion(Weak<T>& cached, Companion kind)
{
    const Weak<SceneObject>& object = Owner();
    if (cached || !object)
        return cached;
    // Most elements have no layout and no collider, and every layout and change of size asks: a search that found
    // nothing holds until the object gains a component.
    const auto bit = static_cast<std::uint8_t>(kind);
    // One count serves every kind of companion, so a new count must clear all the bits; a bit left
    // from an older count would pass for current.
    const std::uint32_t added = object->ComponentsAdded();
    if (companionsSoughtAt != added)
        missingCompanions = 0;
    else if (missingCompanions & bit)
        return cached;
    cached = object->GetComponent<T>();
    companionsSoughtAt = added;
    if (!cached)
        missingCompanions |= bit;
    return cached;
}

void UIElement::Describe(TypeBuilder<UIElement>& type)
{
    type.Name("UIElement")
        .Base<Component>()
        .Field("size", &UIElement::size)
        .Field("designedSize", &UIElement::designedSize)
        .Field("elementPivot", &UIElement::pivot)
        .Field("autoSizing", &UIElement::autoSizing)
        .Field("layoutChildren", &UIElement::layoutChildren);
}

void UIElement::OnCreated()
{
    RememberLaidOutSize();

    // Children that found no element here must look again.
    for (const Ref<SceneObject>& child : Owner()->ChildList())
        for (const Ref<Component>& component : child->ComponentList())
            if (auto* const element = dynamic_cast<UIElement*>(component.Get()))
                element->parentObject = nullptr;

    // A template need not repeat the element's size for its collider.
    if (SizeIsValid() && FindCompanion(boxCollider, Companion::Collider) && Vector2(boxCollider->size) == Vector2(1))
        FitCollider();
}

void UIElement::OnStarted()
{
    // A handler of the message may set a size; 1 by 1 is the fallback if none did.
    if (!SizeIsValid())
        Owner()->SendMessage("UIElementNeedDefaultSize");
    if (!SizeIsValid())
        size = {1, 1};
    MarkParentNeedsLayout();
}

void UIElement::LateUpdate()
{
    // While an ancestor waits, the request stays set, because the ancestor's layout may still
    // change this size.
    if (needsLayout && !AnyParentsNeedLayout())
        DoLayout();
}

bool UIElement::SizeIsValid() const
{
    return !UIMath::IsSame(size, {});
}

void UIElement::SetNewSize(Vector2 newSize, bool markForLayout)
{
    if (UIMath::IsSame(newSize, size))
        return;
    // An inactive element that was never laid out takes its present size as the baseline, so that
    // the children later grow from that and not from the new size.
    if (UIMath::IsSame(lastSize, {}) && !Owner()->IsActiveInHierarchy())
        lastSize = size;
    size = newSize;
    // An earlier request survives a call that asks for no layout.
    needsLayout |= markForLayout;
    SizeChanged();
}

void UIElement::SetSizeAndDoLayout(Vector2 newSize, Refill refill)
{
    // Must precede the assignment, since it may record the old size as the one the children stand
    // for.
    RememberLaidOutSize();
    size = newSize;
    DoLayout();
    ForceSizeChangedOnAllChildren(Owner(), refill);
}

void UIElement::DoLayout()
{
    needsLayout = false;
    if (!layoutChildren || !SizeIsValid())
        return;
    // Without a baseline the growth counts as zero, so children that follow by their flags stay as
    // they are.
    if (UIMath::IsSame(lastSize, {}))
        lastSize = size;

    if (FindCompanion(customLayout, Companion::Layout) && customLayout->IsEnabled())
        customLayout->Layout();
    else
        for (int i = 0; i < Owner()->ChildCount(); ++i)
            if (const auto child = GetElement(*Owner()->Child(i)))
                child->FollowParent(lastSize, size);
    lastSize = Size();
}

void UIElement::FollowParent(Vector2 oldParentSize, Vector2 newParentSize)
{
    using enum UIAutoSizing;
    const AxisRule horizontal{HasSizeFlag(FlexibleWidth), HasSizeFlag(LeftAnchor), HasSizeFlag(RightAnchor)};
    const AxisRule vertical{HasSizeFlag(FlexibleHeight), HasSizeFlag(BottomAnchor), HasSizeFlag(TopAnchor)};
    const Span x = Follow({LocalPosition().x, Size().x}, horizontal, oldParentSize.x, newParentSize.x);
    const Span y = Follow({LocalPosition().y, Size().y}, vertical, oldParentSize.y, newParentSize.y);

    // The position goes first because an override of SetNewSize may place the element itself, as
    // UISafeAreaElement does. The old size is remembered before it changes, so that DoLayout sees
    // this element's own growth; the size needs no mark, as that layout follows directly.
    SetLocalPosition({x.center, y.center});
    RememberLaidOutSize();
    SetNewSize({x.length, y.length}, false);
    DoLayout();
}

/// While a layout is pending, the children still stand where they stood for the earlier size.
void UIElement::RememberLaidOutSize()
{
    if (designedSize != Vector2())
    {
        // Cleared as it is read, so the children make the step from the template's size to the
        // real one only once.
        lastSize = std::exchange(designedSize, {});
        DoLayout();
    }
    if (!needsLayout || UIMath::IsSame(lastSize, {}))
        lastSize = Size();
}

void UIElement::MarkParentNeedsLayout()
{
    if (const auto parent = ParentElement(); parent && parent->layoutChildren)
        parent->MarkNeedsLayout();
}

Weak<UIElement> UIElement::ParentElement() const
{
    const auto parent = Owner()->Parent();
    if (!parent)
        return nullptr;
    // A parent without an element is remembered too and not searched again; OnCreated of a new
    // element clears parentObject to end that.
    if (parentObject != parent || (parentHadElement && !parentElement))
    {
        parentObject = parent;
        parentElement = GetElement(*parent);
        parentHadElement = static_cast<bool>(parentElement);
    }
    return parentElement;
}

bool UIElement::AnyParentsNeedLayout() const
{
    const auto parent = ParentElement();
    return parent && (parent->needsLayout || parent->AnyParentsNeedLayout());
}

void UIElement::SizeChanged(Refill refill)
{
    // Listeners run before the collider is fitted and the widget marked, so they must not rely on
    // either.
    Owner()->SendMessage("UIElementSizeChanged");
    SizeHasChanged.Raise();
    FitCollider();
    if (refill == Refill::All && FindCompanion(widget, Companion::Widget) &&
        widget->ChangeFlags() != UIChangeFlags::All)
        widget->MarkAsChanged();
}

void UIElement::FitCollider()
{
    if (!FindCompanion(boxCollider, Companion::Collider))
        return;
    boxCollider->center = {0, 0, boxCollider->center.z};
    // A positive depth is kept; any other becomes 1.
    boxCollider->size = {Size(), boxCollider->size.z > 0 ? boxCollider->size.z : 1};
}

void UIElement::ForceSizeChangedOnAllChildren(const Weak<SceneObject>& object, Refill refill)
{
    if (const auto element = GetElement(*object))
        element->SizeChanged(refill);
    // Objects without an element are passed through to their children. The weak reference is
    // tested on each pass because a handler of the announcement may destroy the object.
    for (int i = 0; object && i < object->ChildCount(); ++i)
        ForceSizeChangedOnAllChildren(object->Child(i), refill);
}

bool UIElement::HasSizeFlag(UIAutoSizing flag) const
{
    // Every bit of the flag must be set, so AllCorners needs all four anchors.
    return (autoSizing | flag) == autoSizing;
}

Vector2 UIElement::LocalPosition() const
{
    return Owner()->LocalPosition();
}

void UIElement::SetLocalPosition(Vector2 value)
{
    if (value != LocalPosition())
        Owner()->SetLocalPosition({value, Owner()->LocalPosition().z});
}

Rect UIElement::GetRectInLocalPos() const
{
    return Rect::FromCenter(LocalPosition(), Size());
}

Rect UIElement::GetRectInWorldPos() const
{
    return Rect::FromCenter(Owner()->Position(), Size());
}

void UIElement::SetRectInLocalPos(const Rect& rect)
{
    // Writes the field directly, so no layout is marked and the collider is not fitted.
    SetLocalPosition(rect.Center());
    size = rect.Size();
}

Vector2 UIElement::ScreenToContainerCoords(Vector2 screenPosition, const Camera& camera) const
{
    return camera.ScreenToWorldPoint({screenPosition, 0}) - Owner()->Position();
}

Vector2 UIElement::OffsetOf(Vector2 normalisedPoint) const
{
    // A size of (100, 50) and the point (1, 1) give the offset (50, 25); at a rotation of 90
    // degrees that becomes (-25, 50).
    const float angle = Owner()->LocalEulerAngles().z * degreesToRadians;
    const Vector2 right(std::cos(angle), std::sin(angle));
    const Vector2 offset = Size() * (normalisedPoint - 0.5f);
    return right * offset.x + Vector2(-right.y, right.x) * offset.y;
}

void UIElement::RotateAroundPivot(float rotationInDegrees, Vector2 customPivot)
{
    // Taken before the rotation changes, because OffsetOf reads the current angle; the second call
    // then gives the offset at the new one. Rotation about x and y is reset to zero.
    const Vector2 fixedPoint = LocalPosition() + OffsetOf(customPivot);
    Owner()->SetLocalEulerAngles({0, 0, rotationInDegrees});
    SetLocalPosition(fixedPoint - OffsetOf(customPivot));
}

void UIElement::ScaleAroundPivot(Vector2 newSize, Vector2 customPivot)
{
    // An element 100 wide at x = 0 with its pivot at the left edge has the fixed point -50. At a
    // width of 200 the offset is -100, so the centre moves to 50.
    const Vector2 fixedPoint = LocalPosition() + OffsetOf(customPivot);
    SetNewSize(newSize, true);
    SetLocalPosition(fixedPoint - OffsetOf(customPivot));
}

Weak<UIElement> GetElement(const SceneObject& object)
{
    return object.GetComponent<UIElement>();
}

Weak<UIElement> GetElement(const Component& component)
{
    return GetElement(*component.Owner());
}

Vector2 GetElementSize(const SceneObject& object)
{
    const auto element = GetElement(object);
    return element ? element->Size() : Vector2();
}

Vector2 GetElementSize(const Component& component)
{
    return GetElementSize(*component.Owner());
}

} // namespace fizzmere::ui
