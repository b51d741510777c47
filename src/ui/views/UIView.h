#pragma once

#include "core/math/Color.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UISafeAreaElement.h"

#include <optional>

// The base of every screen and popup, and what it is shown with.

namespace fizzmere {
class Camera;
}

namespace fizzmere::ui {

class UIViewLayerAnimation;

/// What a view is shown with. A show without any has one empty slot.
using ViewParameters = std::vector<Any>;

/// The base of every screen and popup, on the root of its template beside a UIElement. The view manager shows it,
/// and calls its hooks; it never shows or hides itself.
///
/// A pooled view is used again, so ViewLoad must reset whatever an earlier show has changed. The hooks from
/// ViewWillAppear on are messages, which any described component in the view's tree may also receive.
class UIView : public Component, public IScreenFittedView
{
public:
    UIView();
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // On a screen of another shape the view grows in one direction, unless one of these says otherwise.
    bool useFixedWidth = false;
    bool fillToAspect = false;
    float maxAjustedWidth = 0;

    /// How many instances its pool makes and keeps; with 0, each show makes one and destroys it.
    int poolingAmount = 0;
    bool blockOtherViews = true;
    bool ignoreFocus = false;
    bool useDefaultViewAnimator = true;
    Ref<UIViewLayerAnimation> overrideLayerAnimation;
    bool useBottomViewZone = false;
    bool ignoreSafeArea = false;

    /// Reaches down to the bottom of the screen even so.
    bool ignoreVerticalSafeArea = false;

    /// Unless it is all zero, it hides what lies below.
    Color backgroundColor{0, 0, 0, 0};
    bool disableViewAnalytics = false;

    /// For the view's layer, which answers by closing it.
    Event<> OnClosed;

    /// The part of the screen that the view's layer last laid the view out for, and the size that it gave it.
    struct ScreenFit
    {
        Rect zone;
        Rect safeZone;
        Vector2 size;

        bool operator==(const ScreenFit&) const = default;
    };
    std::optional<ScreenFit> laidOutFor;

    /// The first result wins. ViewWillDisappear runs inside this call.
    void Close(Any result = {});
    bool IsClosing() const { return !closingResult.IsNone(); }
    const Any& ClosingResult() const { return closingResult; }

    const ViewParameters& Parameters() const { return parameters; }

    /// None beyond the last.
    Any Parameter(std::size_t index) const { return index < parameters.size() ? parameters[index] : Any(); }

    std::string Name() const { return Owner()->Name(); }
    Weak<UIElement> GetElement() const { return ui::GetElement(*this); }
    Vector2 GetElementSize() const { return ui::GetElementSize(*this); }

    /// The template's size.
    Vector2 OriginalSize() const { return originalSize.value_or(GetElementSize()); }
    Vector2 CalculateViewSizeForScreen(Vector2 screenSize) override;

    /// Empty while the view is not shown.
    Weak<Camera> ViewCamera() const;

    /// Brings the shared overlay view T, such as the coins bar, into this view's layer until this view closes.
    template <class T>
    Weak<T> ObtainOverlay()
    {
        return Cast<T>(ObtainOverlay(TypeOf<T>()));
    }

    /// Removes the overlay's latest user, which need not be this view.
    template <class T>
    void ReleaseOverlay()
    {
        ReleaseOverlay(TypeOf<T>());
    }

    // For the manager and the layers.

    void LoadedFromPool(ViewParameters showParameters);
    void ReleasedToPool() { ViewUnload(); }
    Ref<UIViewLayerAnimation> GetViewLayerAnimation() const;
    virtual bool ShowBackfillQuad() const { return blockOtherViews; }

    /// Sends ViewGotFocus or ViewLostFocus to the objects under `root`, itself included, that hold a view, in the order
    /// of a broadcast from `root`. Only views receive these, so the rest of a tree as large as a board is not walked.
    static void TellFocus(SceneObject& root, std::string_view message);

    /// These run the UIViewAnimators in the view's tree side by side.
    virtual Routine AnimateIn();
    virtual Routine AnimateOut();

    static void Describe(TypeBuilder<UIView>& type);

protected:
    /// Runs before the view has a layer.
    virtual void ViewLoad(const ViewParameters&) {}
    virtual void ViewUnload() {}
    virtual void ViewWillAppear() {}
    virtual void ViewDidAppear() {}
    virtual void ViewWillDisappear() {}
    virtual void ViewDidDisappear() {}
    virtual void ViewGotFocus() {}
    virtual void ViewLostFocus() {}
    virtual void ScreenSizeChanged() {}

private:
    Weak<UIView> ObtainOverlay(const Type& type);
    static void ReleaseOverlay(const Type& type);

    ViewParameters parameters;
    Any closingResult;
    std::optional<Vector2> originalSize;
};

/// A view whose game-specific part is a component T beside it.
template <class T>
class ExtensibleView : public UIView
{
public:
    Weak<T> Extension() const { return Owner()->template GetComponent<T>(); }
};

/// Anywhere in a view's tree: moves its part of the view while the view opens and closes.
class UIViewAnimator : public Component
{
public:
    virtual Routine AnimateIn() = 0;
    virtual Routine AnimateOut() = 0;

    /// If not, only the view's first animator of this class runs.
    virtual bool SupportsMultiplePerView() const { return true; }
};

/// On a view's root: pins the view to one layer number, outside the order and the focus of the stack.
class ManualSortingViewComponent : public Component
{
public:
    bool isManuallySorted = true;
    int manualSortingLayer = 30;
};

} // namespace fizzmere::ui
