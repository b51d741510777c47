#pragma once

#include "core/math/Rect.h"
#include "core/object/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>

// The rectangle of each UI node, and how it follows its parent's size.

namespace fizzmere {
class BoxCollider;
class Camera;
} // namespace fizzmere

namespace fizzmere::ui {

class UILayout;
class UIWidget;

/// How an element follows a change of its parent's size. An anchor keeps the distance to that side; a flexible axis
/// scales the margins that are not anchored. With no flag it keeps its size and its offset from the centre.
enum class UIAutoSizing : std::int32_t
{
    None = 0,
    FlexibleWidth = 1,
    FlexibleHeight = 2,
    LeftAnchor = 4,
    RightAnchor = 8,
    TopAnchor = 16,
    BottomAnchor = 32,
    AllCorners = 60
};

constexpr UIAutoSizing operator|(UIAutoSizing a, UIAutoSizing b)
{
    return static_cast<UIAutoSizing>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// The rectangle of a UI node, centred on its local position. After a change of size it lays out its children late in
/// the frame: by the UILayout on the same object, or else by their auto-sizing flags.
class UIElement : public Component
{
public:
    /// Follows the message "UIElementSizeChanged" to the element's object.
    Event<> SizeHasChanged;

    virtual Vector2 Size() const { return size; }
    virtual void SetSize(Vector2 value) { SetNewSize(value, true); }
    virtual void SetNewSize(Vector2 newSize, bool markForLayout);
    bool SizeIsValid() const;

    /// Whether the widgets of a tree whose sizes are announced fill again.
    enum class Refill : std::uint8_t
    {
        All,
        /// Only those whose size changed: for a tree that is laid out again for the size it was laid out for.
        Resized,
    };

    /// Resizes and lays out at once, then announces a change of size on the whole tree, changed or not.
    void SetSizeAndDoLayout(Vector2 newSize, Refill refill = Refill::All);
    void DoLayout();

    bool NeedsLayout() const { return needsLayout; }
    void MarkNeedsLayout() { needsLayout = true; }
    void MarkParentNeedsLayout();

    bool LayoutChildren() const { return layoutChildren; }
    void SetLayoutChildren(bool value) { layoutChildren = value; }

    bool HasSizeFlag(UIAutoSizing flag) const;
    void SetSizeFlags(UIAutoSizing flags) { autoSizing = flags; }

    Vector2 LocalPosition() const;

    /// Keeps z.
    void SetLocalPosition(Vector2 value);

    Rect GetRectInLocalPos() const;

    /// Around the world position; the size is not scaled.
    Rect GetRectInWorldPos() const;

    /// Tells nobody of the new size.
    void SetRectInLocalPos(const Rect& rect);

    Vector2 ScreenToContainerCoords(Vector2 screenPosition, const Camera& camera) const;

    /// From (0, 0) at the bottom left to (1, 1). It never moves the rectangle; only the calls below use it.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }

    /// Where the pivot lies in the parent's space.
    Vector2 GetPivotPosition() const { return LocalPosition() + OffsetOf(pivot); }
    void SetPivotPosition(Vector2 position) { SetLocalPosition(position - OffsetOf(pivot)); }

    // The rotation and the size are absolute, not added or multiplied.
    void RotateAroundPivot(float rotationInDegrees) { RotateAroundPivot(rotationInDegrees, pivot); }
    void RotateAroundPivot(float rotationInDegrees, Vector2 customPivot);
    void ScaleAroundPivot(Vector2 newSize) { ScaleAroundPivot(newSize, pivot); }
    void ScaleAroundPivot(Vector2 newSize, Vector2 customPivot);

    /// Elements lay out after the late updates of ordinary components, and before widgets rebuild.
    static constexpr int LayoutUpdateOrder = 100;

    static void Describe(TypeBuilder<UIElement>& type);

protected:
    // An override calls these too.
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override { MarkParentNeedsLayout(); }
    void OnDisabled() override { MarkParentNeedsLayout(); }
    void LateUpdate() override;
    int UpdateOrder() const override { return LayoutUpdateOrder; }

private:
    /// The components on the same object that an element works with, as bits.
    enum class Companion : std::uint8_t
    {
        Layout = 1,
        Collider = 2,
        Widget = 4,
    };

    static void ForceSizeChangedOnAllChildren(const Weak<SceneObject>& object, Refill refill);

    template <class T>
    const Weak<T>& FindCompanion(Weak<T>& cached, Companion kind);

    Weak<UIElement> ParentElement() const;
    bool AnyParentsNeedLayout() const;
    void RememberLaidOutSize();
    void SizeChanged(Refill refill = Refill::All);
    void FitCollider();
    void FollowParent(Vector2 oldParentSize, Vector2 newParentSize);

    /// From the centre to a normalised point of the rectangle, in the parent's space.
    Vector2 OffsetOf(Vector2 normalisedPoint) const;

    Vector2 size;
    Vector2 pivot{0.5f};
    UIAutoSizing autoSizing = UIAutoSizing::None;
    bool layoutChildren = true;

    /// The size for which a template placed the children. They follow to the real one when the element is first used.
    Vector2 designedSize;

    /// The size at which the children were last laid out.
    Vector2 lastSize;
    bool needsLayout = false;

    Weak<UILayout> customLayout;
    Weak<BoxCollider> boxCollider;
    Weak<UIWidget> widget;

    /// The parent's element as last found, and on which parent. A move to another parent or the loss of the element
    /// found makes it stale; a new element tells the children of its object to ask again.
    mutable Weak<SceneObject> parentObject;
    mutable Weak<UIElement> parentElement;
    mutable bool parentHadElement = false;
    /// The companions that were missing when the object had gained this many components.
    std::uint8_t missingCompanions = 0;
    std::uint32_t companionsSoughtAt = 0;
};

Weak<UIElement> GetElement(const SceneObject& object);
Weak<UIElement> GetElement(const Component& component);

/// Zero when there is no element.
Vector2 GetElementSize(const SceneObject& object);
Vector2 GetElementSize(const Component& component);

} // namespace fizzmere::ui
