#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "ui/panels/OverlapCheckers.h"
#include "ui/widgets/UIElement.h"

#include <optional>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {

/// Scrolls the children of its "ScrollRoot" by drag, momentum and wheel, with elastic edges, and passes taps on to
/// them. It hides the cells (the children with an element) that are out of sight, but clips nothing.
///
/// The offset is the scroll root's position. Measured content lies from 0 to TotalContentSize() above and to the right
/// of that root, so at the offset -Size() / 2 its bottom left corner is at the panel's. Speeds are per frame.
class UIScrollablePanel : public Component
{
public:
    enum class ScrollAxis
    {
        Horizontal,
        Vertical,
        Both,
    };

    /// For a cell's element that shows and hides itself.
    class IScrollVisibility : public virtual Object
    {
    public:
        virtual bool ElementIsVisible() const = 0;
        virtual void SetElementIsVisible(bool isVisible) = 0;
    };

    Event<UIElement&, bool> OnCellVisibilityChanged;

    /// For each visible cell, when the panel is disabled.
    Event<UIElement&> OnCellDisappear;
    Event<const Weak<SceneObject>&> OnContentClicked;

    ScrollAxis scrollAxis = ScrollAxis::Horizontal;
    float damping = 0.98f;

    // Beyond a limit: the factor on the speed, the pull back per second, and how far the content follows a drag.
    float edgeDamping = 0.5f;
    float edgeSeekSpeed = 5;
    float edgeElasticity = 0.5f;

    bool startFromTop = false;
    bool autoDisableHiddenElements = true;
    bool disableCellVisibility = false;

    /// Makes a change of the panel's size set every cell anew.
    bool forceVisibilityUpdate = false;
    bool isMouseScrollable = false;
    float mouseScrollSpeed = 30;

    /// Takes the content's extent from the limits (min x, min y, max x, max y) and not from the cells.
    bool limitAutoContentSize = false;
    Rect autoContentSizeLimits;

    /// Margins around the measured content: left, bottom, right, top.
    Rect AutoContentSizePadding;

    /// Snaps the shown offset to this camera's pixels.
    Weak<Camera> pixelPerfectCamera;

    /// That of the panel's layer, unless it is set.
    Weak<Camera> viewCamera;

    /// Maps the offset on its way to the scroll root.
    std::function<Vector2(Vector2)> CustomScrollChecker;

    const Weak<SceneObject>& ScrollRoot() const { return scrollRoot; }
    Vector2 ActualScrollOffset() const { return offset; }
    Vector2 Speed() const { return speed; }
    Vector2 Size() const { return GetElementSize(*this); }
    void SetSize(Vector2 size) { GetElement(*this)->SetSize(size); }

    /// Within the limits. The content is centred on each axis that is not the one scroll axis.
    void SetScroll(Vector2 target);

    /// The same, but with a prepared checker no cell is shown on the way.
    void JumpToTarget(Vector2 target);

    /// Ends an earlier animation.
    void SetScrollAnimated(Vector2 target, float duration, AnimationCurve curve = {});
    bool IsAnimating() const;
    Routine WaitForScrollAnimation();

    void EnableDragging() { canDrag = true; }
    void DisableDragging() { canDrag = false; }

    Vector2 TotalContentSize() const { return totalContentSize; }
    void SetTotalContentSize(float width, float height);

    /// Measures the cells, moves all content so that it starts at the margins, and scrolls to its bottom left.
    void CalculateContentSize();
    virtual void DestroyAllContent();

    void UpdateCellVisibility(bool forceAll = false);

    /// From now on only cells that cross an edge are looked at. Prepare again when the cells change.
    void PrepareOptimization();
    void InvalidateOptimization() { optimizedChecker.reset(); }

    static void Describe(TypeBuilder<UIScrollablePanel>& type);

protected:
    /// For each axis, the limit that the offset has passed.
    using Edges = std::array<std::optional<float>, 2>;

    void OnCreated() override;
    void OnEnabled() override { UpdateCellVisibility(); }
    void OnDisabled() override;

    virtual void OnPress(bool pressed);
    virtual void OnUpdate();

    /// Pulls the offset back towards each limit it has passed and damps the speed there; gives those limits.
    virtual Edges DetectAndAdjustForEdges(Vector2& newOffset);
    virtual void ScrollLogic(Vector2& newOffset, const Edges& edges);

    /// After every frame in which the offset changed.
    virtual void Scrolling() {}

    /// Its left edge and its width set the horizontal limits.
    virtual Rect GetOffsetBoundaries() const { return GetElement(*this)->GetRectInLocalPos(); }

    bool IsDragging() const { return dragging; }
    void SetActualScrollOffset(Vector2 value);

    /// Ends the animation and the drag, for a panel that will not hear of the release.
    void StopScrolling();

    Vector2 speed;

private:
    void Update() override { OnUpdate(); }
    void OnDrag();
    void OnReleaseAtPos(Vector2 screenPosition);
    void OnScroll(float delta);
    void UIElementSizeChanged() { UpdateCellVisibility(forceVisibilityUpdate); }

    void EndContentPress();
    Weak<SceneObject> ContentAt(Vector2 screenPosition) const;
    /// Nothing while no camera shows the panel.
    std::optional<Vector2> PointerInPanel() const;
    void FollowPointer(Vector2& newOffset, const Edges& edges);
    void Move(Vector2& newOffset, Vector2 movement);

    Edges EdgesAt(Vector2 position) const;
    void SetLimitedOffset(Vector2 target);
    Routine AnimateScroll(Vector2 target, float duration, AnimationCurve curve);
    float PixelSize() const;

    std::vector<Weak<UIElement>> Cells() const;
    Rect VisibleWindow() const;
    bool ElementIsVisible(const UIElement& cell) const;
    void SetElementVisibility(UIElement& cell, bool isVisible);
    void HandleElementVisibilityChange(const Weak<UIElement>& cell, bool isInside);

    Weak<SceneObject> scrollRoot;

    /// The actual scroll offset as last set, before the mapping and the pixel snap.
    Vector2 offset;
    Vector2 totalContentSize;
    float scrollSpeed = 0;
    std::optional<Overlap2DChecker<Weak<UIElement>>> optimizedChecker;
    Ref<Fiber> scrollAnimationFiber;

    bool canDrag = true;
    bool dragging = false;
    bool pressWasADrag = false;
    Vector2 pressedTouch;
    Vector2 mLastPosition;

    /// Both as they were in the last frame of the drag that began within the limits.
    Vector2 mLastPositionGuarded;
    Vector2 mLastOffsetGuarded;
    Weak<SceneObject> lastObjectPressed;
};

} // namespace fizzmere::ui
