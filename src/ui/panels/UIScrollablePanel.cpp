/*
 * Turns drags, wheel steps and momentum into an offset for the scroll root, and shows or hides
 * cells as they enter or leave the panel. The input methods only set state such as dragging, speed
 * and scrollSpeed; OnUpdate uses it each frame, first pulling the offset back from passed limits,
 * then letting ScrollLogic move it. SetScroll and the scroll animation skip that path and write a
 * limited offset at once. The limits depend on totalContentSize, so content has to be measured, or
 * its size set, before scrolling to a target.
 */
#include "ui/panels/UIScrollablePanel.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/input/UICamera.h"
#include "ui/widgets/UIBounds.h"
#include "ui/widgets/UIMath.h"

namespace fizzmere::ui {

namespace {

// Up to this distance a touch remains a press on the content.
constexpr float DragThresholdPixels = 15;

/// In front of the cells' own colliders, so that a drag may begin on a button.
constexpr float ColliderZ = -20;

/// Speeding up is immediate; slowing down and turning round ease in.
float SmoothDragSpeed(float old, float wanted)
{
    // Easing keeps momentum when the pointer pauses for one frame before its release: a speed of
    // 10 with 0 wanted becomes 8, not 0.
    return (old > 0 ? wanted > old : wanted < old) ? wanted : LerpUnclamped(old, wanted, 0.2f);
}

std::optional<float> PassedLimit(float value, float lower, float upper)
{
    // Needs lower <= upper. A value exactly on a limit has not passed it. With limits of -800 and
    // -200, -900 gives -800.
    const float limited = Clamp(value, lower, upper);
    return limited == value ? std::nullopt : std::optional(limited);
}

} // namespace

void UIScrollablePanel::Describe(TypeBuilder<UIScrollablePanel>& type)
{
    // The private methods below are reached through these names, so a string must stay as its
    // senders spell it.
    type.Name("UIScrollablePanel")
        .Base<Component>()
        .Field("scrollAxis", &UIScrollablePanel::scrollAxis)
        .Field("edgeDamping", &UIScrollablePanel::edgeDamping)
        .Field("edgeSeekSpeed", &UIScrollablePanel::edgeSeekSpeed)
        .Field("damping", &UIScrollablePanel::damping)
        .Field("edgeElasticity", &UIScrollablePanel::edgeElasticity)
        .Field("startFromTop", &UIScrollablePanel::startFromTop)
        .Field("limitAutoContentSize", &UIScrollablePanel::limitAutoContentSize)
        .Field("autoContentSizeLimits", &UIScrollablePanel::autoContentSizeLimits)
        .Field("autoDisableHiddenElements", &UIScrollablePanel::autoDisableHiddenElements)
        .Field("disableCellVisibility", &UIScrollablePanel::disableCellVisibility)
        .Field("forceVisibilityUpdate", &UIScrollablePanel::forceVisibilityUpdate)
        .Field("isMouseScrollable", &UIScrollablePanel::isMouseScrollable)
        .Field("mouseScrollSpeed", &UIScrollablePanel::mouseScrollSpeed)
        .Method("OnPress", &UIScrollablePanel::OnPress)
        .Method("OnDrag", &UIScrollablePanel::OnDrag)
        .Method("OnReleaseAtPos", &UIScrollablePanel::OnReleaseAtPos)
        .Method("OnScroll", &UIScrollablePanel::OnScroll)
        .Method("UIElementSizeChanged", &UIScrollablePanel::UIElementSizeChanged);
}

void UIScrollablePanel::OnCreated()
{
    if (!Owner()->GetComponent<BoxCollider>())
    {
        const Weak<BoxCollider> collider = Owner()->AddComponent<BoxCollider>();
        collider->center.z = ColliderZ;
        collider->size = {Size(), 1};
    }

    // A root that the scene already holds is kept, together with its content.
    scrollRoot = Owner()->Find("ScrollRoot");
    if (!scrollRoot)
        scrollRoot = SceneObject::Create("ScrollRoot", Owner());
    scrollRoot->SetLayer(Owner()->Layer());
    SetActualScrollOffset(-Size() / 2.0f);

    const Weak<UIElement> rootElement = scrollRoot->GetOrAddComponent<UIElement>();
    rootElement->SetLayoutChildren(GetElement(*this)->LayoutChildren());
    if (rootElement->LayoutChildren())
        rootElement->SetSizeFlags(UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor);
}

void UIScrollablePanel::OnDisabled()
{
    StopScrolling();
    for (const Weak<UIElement>& cell : Cells())
    {
        // Cells that are already hidden raise nothing. OnEnabled shows those in sight again.
        if (disableCellVisibility || !ElementIsVisible(*cell))
            continue;
        SetElementVisibility(*cell, false);
        OnCellDisappear.Raise(*cell);
    }
}

void UIScrollablePanel::StopScrolling()
{
    Fiber::TerminateIfAble(scrollAnimationFiber);
    dragging = false;
}

// Input

void UIScrollablePanel::OnPress(bool pressed)
{
    if (!pressed)
    {
        // Kept for OnReleaseAtPos, which needs to know of the drag after dragging is cleared; the
        // press must therefore end before that call.
        pressWasADrag = std::exchange(dragging, false);
        EndContentPress();
        return;
    }

    pressedTouch = UICamera::LastTouchPosition();
    // A further press during a drag must neither stop it nor press any content.
    if (dragging)
        return;
    // A press halts content that is still gliding.
    speed = {};
    scrollSpeed = 0;
    lastObjectPressed = ContentAt(pressedTouch);
    if (lastObjectPressed)
        lastObjectPressed->SendMessage("OnPress", true);
}

void UIScrollablePanel::OnDrag()
{
    if (!canDrag || dragging || glm::distance(UICamera::LastTouchPosition(), pressedTouch) <= DragThresholdPixels)
        return;
    const std::optional<Vector2> pointer = PointerInPanel();
    if (!pointer)
        return;
    dragging = true;
    speed = {};
    scrollSpeed = 0;
    // The drag starts from where the pointer is now and not from the press, so the content does
    // not jump by the threshold.
    mLastPosition = mLastPositionGuarded = *pointer;
    // Gives FollowPointer an anchor even when the drag begins beyond a limit.
    mLastOffsetGuarded = offset;
    // The press has become a scroll, so the content is told of its end now and gets no second
    // release later.
    EndContentPress();
}

void UIScrollablePanel::OnReleaseAtPos(Vector2 screenPosition)
{
    // Only a press that was no drag, on a panel at rest, counts as a click.
    if (pressWasADrag || glm::length(speed) >= 0.01f)
        return;
    if (const Weak<SceneObject> content = ContentAt(screenPosition))
    {
        content->SendMessage("OnClick");
        OnContentClicked.Raise(content);
    }
}

void UIScrollablePanel::OnScroll(float delta)
{
    if (!isMouseScrollable)
        return;
    // ScrollLogic prefers a drag to the wheel, so the drag has to end for the wheel to act.
    dragging = false;
    // Replaces what is left of the last wheel step. With the default speed and damping, a delta of
    // 0.1 starts at 3 per frame and adds up to about 150, if no limit intervenes.
    scrollSpeed = mouseScrollSpeed * delta;
}

void UIScrollablePanel::EndContentPress()
{
    // Cleared before the message is sent, so that the object hears of the release once.
    if (const Weak<SceneObject> pressed = std::exchange(lastObjectPressed, nullptr))
        pressed->SendMessage("OnPress", false);
}

Weak<SceneObject> UIScrollablePanel::ContentAt(Vector2 screenPosition) const
{
    const Weak<UICamera> input = UICamera::FindCameraForLayer(Owner()->Layer());
    if (!input)
        return nullptr;
    // The panel's own collider lies in front of the cells and would otherwise take every hit.
    const std::optional<RayHit> hit =
        input->RaycastPastObject(input->CachedCamera()->ScreenPointToRay(screenPosition), Owner());
    return hit ? hit->collider->Owner() : nullptr;
}

std::optional<Vector2> UIScrollablePanel::PointerInPanel() const
{
    Weak<Camera> camera = viewCamera;
    if (!camera)
        if (const Weak<UICamera> input = UICamera::FindCameraForLayer(Owner()->Layer()))
            camera = input->CachedCamera();
    if (!camera)
        return std::nullopt;
    // In the panel's coordinates, so that pointer movement can be added to the offset directly.
    return GetElement(*this)->ScreenToContainerCoords(UICamera::LastTouchPosition(), *camera);
}

// Scrolling

void UIScrollablePanel::OnUpdate()
{
    // Works on a copy, so that the comparison below can tell whether anything moved.
    Vector2 newOffset = offset;
    const Edges edges = DetectAndAdjustForEdges(newOffset);
    ScrollLogic(newOffset, edges);
    if (UIMath::IsSame(newOffset, offset))
        return;
    SetActualScrollOffset(newOffset);
    UpdateCellVisibility();
    Scrolling();
}

UIScrollablePanel::Edges UIScrollablePanel::DetectAndAdjustForEdges(Vector2& newOffset)
{
    // At 60 frames per second and the default values, an offset 120 past a limit is 110 past it
    // after one frame, and the speed on that axis is halved.
    const Edges edges = EdgesAt(newOffset);
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!edges[axis])
            continue;
        // The pull is capped at the whole gap, so that a long frame cannot throw the content past the limit.
        newOffset[axis] = Lerp(newOffset[axis], *edges[axis], Time::DeltaTime() * edgeSeekSpeed);
        speed[axis] *= edgeDamping;
    }
    return edges;
}

void UIScrollablePanel::ScrollLogic(Vector2& newOffset, const Edges& edges)
{
    // One source acts per frame: a drag before the wheel, and the wheel before momentum.
    if (dragging)
        FollowPointer(newOffset, edges);
    else if (std::abs(scrollSpeed) > 0.001f)
    {
        // The same value goes to both axes; Move removes the one that does not scroll.
        Move(newOffset, Vector2(scrollSpeed));
        scrollSpeed *= damping;
    }
    else
    {
        // The speed is what Move last left behind, so a released drag glides on from its own pace.
        newOffset += speed;
        speed *= damping;
    }
}

void UIScrollablePanel::FollowPointer(Vector2& newOffset, const Edges& edges)
{
    // A panel whose layer no camera shows any more, as its view is going, drops the drag.
    const std::optional<Vector2> inPanel = PointerInPanel();
    if (!inPanel)
    {
        dragging = false;
        return;
    }
    const Vector2 pointer = *inPanel;
    // Also run beyond a limit, where the loop below replaces the offset, because it keeps the
    // speed up to date.
    Move(newOffset, pointer - std::exchange(mLastPosition, pointer));
    // Replaces both the pull back and the full movement on that axis, so content held still beyond
    // a limit does not creep back. If the pointer was at 100 and the offset at -200 when last
    // within the limits, a pointer at 160 gives -170.
    for (int axis = 0; axis < 2; ++axis)
        if (edges[axis])
            newOffset[axis] = mLastOffsetGuarded[axis] + (pointer[axis] - mLastPositionGuarded[axis]) * edgeElasticity;

    // The anchors stay fixed while any limit is passed; otherwise the elastic distance would be
    // counted anew each frame.
    if (edges[0] || edges[1])
        return;
    mLastPositionGuarded = pointer;
    mLastOffsetGuarded = newOffset;
}

void UIScrollablePanel::Move(Vector2& newOffset, Vector2 movement)
{
    // The comparisons become 1 or 0: Vertical gives (0, 1) and Both gives (1, 1).
    movement *= Vector2(scrollAxis != ScrollAxis::Vertical, scrollAxis != ScrollAxis::Horizontal);
    speed = {SmoothDragSpeed(speed.x, movement.x), SmoothDragSpeed(speed.y, movement.y)};
    newOffset += movement;
}

UIScrollablePanel::Edges UIScrollablePanel::EdgesAt(Vector2 position) const
{
    Edges edges;
    if (scrollAxis != ScrollAxis::Vertical)
    {
        const Rect bounds = GetOffsetBoundaries();
        // With bounds from -200 and 400 wide, content of 1000 may go from -800 to -200. Content
        // narrower than the bounds has both limits at -200 and stays at the left.
        edges[0] = PassedLimit(position.x, bounds.x - std::max(totalContentSize.x - bounds.width, 0.0f), bounds.x);
    }
    if (scrollAxis != ScrollAxis::Horizontal)
    {
        // Content that is shorter than the panel rests at one end.
        const float bottomAligned = -Size().y / 2;
        // For a panel 400 high, content of 1000 gives -800 here and -200 for the bottom. Content
        // of 100 gives 100 and -200, and the max and min below fold both limits into the end that
        // startFromTop selects.
        const float topAligned = Size().y / 2 - totalContentSize.y;
        edges[1] = startFromTop ? PassedLimit(position.y, topAligned, std::max(topAligned, bottomAligned))
                                : PassedLimit(position.y, std::min(topAligned, bottomAligned), bottomAligned);
    }
    return edges;
}

void UIScrollablePanel::SetActualScrollOffset(Vector2 value)
{
    if (!scrollRoot)
        return;
    // Stored before the mapping and the snap, so that their changes do not build up from frame to
    // frame.
    offset = value;
    if (CustomScrollChecker)
        value = CustomScrollChecker(value);
    if (const float pixel = PixelSize(); pixel > 0)
        value = pixel * glm::floor(value / pixel);
    scrollRoot->SetLocalPosition({value, 0});
}

void UIScrollablePanel::SetLimitedOffset(Vector2 target)
{
    speed = {};
    scrollSpeed = 0;
    // An edge holds a value only where the target has passed a limit; elsewhere the target itself
    // is used. With Both, neither axis is the only one, so the content is centred and the target
    // has no effect.
    const Edges edges = EdgesAt(target);
    SetActualScrollOffset({scrollAxis == ScrollAxis::Horizontal ? edges[0].value_or(target.x) : -totalContentSize.x / 2,
                           scrollAxis == ScrollAxis::Vertical ? edges[1].value_or(target.y) : -totalContentSize.y / 2});
}

void UIScrollablePanel::SetScroll(Vector2 target)
{
    SetLimitedOffset(target);
    UpdateCellVisibility();
}

void UIScrollablePanel::JumpToTarget(Vector2 target)
{
    if (!optimizedChecker || disableCellVisibility)
        return SetScroll(target);
    // Comes first, because VisibleWindow reads the scroll root's new position.
    SetLimitedOffset(target);
    optimizedChecker->Jump(VisibleWindow(),
                           [this](const auto& cell, bool isInside) { HandleElementVisibilityChange(cell, isInside); });
}

void UIScrollablePanel::SetScrollAnimated(Vector2 target, float duration, AnimationCurve curve)
{
    if (!scrollAnimationFiber)
        scrollAnimationFiber = New<Fiber>();
    scrollAnimationFiber->Start(AnimateScroll(target, duration, std::move(curve)));
}

Routine UIScrollablePanel::AnimateScroll(Vector2 target, float duration, AnimationCurve curve)
{
    const Vector2 start = offset;
    for (float elapsed = 0; elapsed < duration && Owner();)
    {
        // Each step goes through SetScroll, so the limits hold and the speed is zeroed, which
        // leaves momentum nothing to add.
        SetScroll(Lerp(start, target, FiberAnimation::Interpolate(elapsed / duration, curve)));
        elapsed += Time::DeltaTime();
        co_yield NextFrame;
    }
    // Lands exactly on the limited target, which the last step falls short of; a duration of 0
    // comes straight here.
    if (Owner())
        SetScroll(target);
}

bool UIScrollablePanel::IsAnimating() const
{
    return scrollAnimationFiber && !scrollAnimationFiber->IsTerminated();
}

Routine UIScrollablePanel::WaitForScrollAnimation()
{
    while (IsAnimating())
        co_yield NextFrame;
}

float UIScrollablePanel::PixelSize() const
{
    // The height the camera shows divided by the screen's pixels: an orthographic size of 5 on
    // 1000 pixels gives 0.01. Without a camera, 0 turns the snap off.
    return pixelPerfectCamera ? 2 * pixelPerfectCamera->orthographicSize / Screen::Size().y : 0;
}

// Content

void UIScrollablePanel::SetTotalContentSize(float width, float height)
{
    totalContentSize = {width, height};
    UpdateCellVisibility(true);
}

void UIScrollablePanel::CalculateContentSize()
{
    UIBounds bounds = UIBounds::Empty();
    if (limitAutoContentSize)
        bounds = {autoContentSizeLimits.Min(), autoContentSizeLimits.Size()};
    else
        for (const Weak<UIElement>& cell : Cells())
            if (cell->IsEnabled())
                bounds.Encapsulate(cell->GetRectInLocalPos());

    // Bounds that took in no cell still have their minimum above their maximum and become zero
    // here.
    if (bounds.min.x > bounds.max.x)
        bounds = {};
    // Including x = 0 keeps an indent: rows that begin at x = 30 stay 30 from the left margin.
    if (scrollAxis == ScrollAxis::Vertical)
        bounds.Encapsulate(Vector2(0, bounds.min.y));

    const Vector2 lowMargins = AutoContentSizePadding.Min();
    // This Rect holds the right and top margins in place of a size, so Size() reads those; the
    // content limits above are read in the same way.
    const Vector2 highMargins = AutoContentSizePadding.Size();
    // Children without an element move too and keep their place among the cells. Content from -500
    // to 50 with margins of 10 moves up by 510, and the total height is 570.
    for (const Ref<SceneObject>& child : scrollRoot->ChildList())
        child->SetLocalPosition(child->LocalPosition() + Vector3(lowMargins - bounds.min, 0));
    totalContentSize = lowMargins + bounds.Size() + highMargins;

    SetActualScrollOffset(-Size() / 2.0f);
    UpdateCellVisibility();
}

void UIScrollablePanel::DestroyAllContent()
{
    for (const Weak<SceneObject>& child : scrollRoot->Children())
    {
        child->SetActive(false);
        // Detached at once, so that Cells() and ChildCount() leave it out whenever the destruction
        // takes effect.
        child->SetParent(nullptr);
        child->Destroy();
    }
    totalContentSize = {};
}

// Cell visibility

void UIScrollablePanel::UpdateCellVisibility(bool forceAll)
{
    if (disableCellVisibility || !scrollRoot)
        return;

    const Rect window = VisibleWindow();
    // A forced update has to reach every cell, so it goes past the checker.
    if (optimizedChecker && !forceAll)
        return optimizedChecker->Check(
            window, [this](const auto& cell, bool isInside) { HandleElementVisibilityChange(cell, isInside); });

    for (const Weak<UIElement>& cell : Cells())
    {
        // The cell is tested on each turn, since a handler raised for an earlier one may have
        // destroyed it.
        const bool isInside = cell && cell->GetRectInLocalPos().Overlaps(window);
        // Forcing sets the state and raises the event even for a cell that has not changed.
        if (cell && forceAll)
            SetElementVisibility(*cell, isInside);
        else
            HandleElementVisibilityChange(cell, isInside);
    }
}

void UIScrollablePanel::PrepareOptimization()
{
    optimizedChecker.emplace(Cells(), [](const Weak<UIElement>& cell) { return cell->GetRectInLocalPos(); });
}

std::vector<Weak<UIElement>> UIScrollablePanel::Cells() const
{
    // A separate list, so that handlers may change the scroll root's children while a caller loops
    // over it.
    std::vector<Weak<UIElement>> cells;
    for (int i = 0; scrollRoot && i < scrollRoot->ChildCount(); ++i)
        if (Weak<UIElement> cell = GetElement(*scrollRoot->Child(i)))
            cells.push_back(std::move(cell));
    return cells;
}

Rect UIScrollablePanel::VisibleWindow() const
{
    // The panel's rectangle as seen from the scroll root. For a panel of 400 by 400 and a root at
    // (-200, -800), it starts at (0, 600) and reaches up to 1000, less one pixel if a pixel camera
    // is set.
    return Rect::FromPosition(-Vector2(scrollRoot->LocalPosition()) - Size() / 2.0f, Size() - PixelSize());
}

bool UIScrollablePanel::ElementIsVisible(const UIElement& cell) const
{
    if (const auto* custom = dynamic_cast<const IScrollVisibility*>(&cell))
        return custom->ElementIsVisible();
    // With autoDisableHiddenElements off, a cell without its own visibility always counts as
    // visible.
    return !autoDisableHiddenElements || cell.Owner()->IsActiveSelf();
}

void UIScrollablePanel::SetElementVisibility(UIElement& cell, bool isVisible)
{
    if (auto* custom = dynamic_cast<IScrollVisibility*>(&cell))
        custom->SetElementIsVisible(isVisible);
    else if (autoDisableHiddenElements)
        cell.Owner()->SetActive(isVisible);
    // Raised after the change, so a handler finds the cell in its new state.
    OnCellVisibilityChanged.Raise(cell, isVisible);
}

void UIScrollablePanel::HandleElementVisibilityChange(const Weak<UIElement>& cell, bool isInside)
{
    if (cell && ElementIsVisible(*cell) != isInside)
        SetElementVisibility(*cell, isInside);
}

} // namespace fizzmere::ui
