/*
 * Holds what a view does for itself, while the manager and a layer drive it. LoadedFromPool
 * readies it for a show, the layer sizes it through CalculateViewSizeForScreen, runs its animators
 * and sends the hooks by name, and Close just records a result and raises OnClosed. The existing
 * views share one list, kept by constructor and destructor, in which TellFocus finds its
 * receivers.
 */
#include "ui/views/UIView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewLayerAnimation.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIProjectSettings.h"

#include <algorithm>
#include <set>
#include <typeindex>

namespace fizzmere::ui {

namespace {

/// Every view that exists, shown or not; there are tens of them. Views belong to the main thread.
std::vector<UIView*>& AllViews()
{
    static std::vector<UIView*> views;
    return views;
}

/// The places of the object and its parents among their siblings, from below `root` down, which order objects as a
/// broadcast from `root` reaches them.
std::vector<int> PlaceUnder(const SceneObject& object, const SceneObject& root)
{
    std::vector<int> place;
    // `object` must be `root` or lie below it, or the walk climbs past the topmost parent. Sibling
    // 0 under sibling 2 gives {2, 0}, which sorts after its parent's {2} and before {3}; the
    // root's own place is empty and comes first.
    for (const SceneObject* at = &object; at != &root; at = at->Parent().Get())
        place.push_back(at->SiblingIndex());
    std::ranges::reverse(place);
    return place;
}

// `root` is taken by value because a coroutine keeps its own copy, while a reference could dangle
// by the time it resumes.
Routine RunAnimators(Weak<SceneObject> root, Routine (UIViewAnimator::*animate)())
{
    std::vector<Routine> routines;
    std::set<std::type_index> singleKinds;
    for (const Weak<UIViewAnimator>& handle : root->GetComponentsInChildren<UIViewAnimator>())
    {
        UIViewAnimator& animator = *handle;
        // The set is asked only about animators that must be single. typeid sees the actual class,
        // so of two such animators of one class the second is skipped.
        if (animator.SupportsMultiplePerView() || singleKinds.insert(typeid(animator)).second)
            routines.push_back((animator.*animate)());
    }
    if (!routines.empty())
        co_yield FiberHelper::RunParallel(std::move(routines));
}

} // namespace

void UIView::Describe(TypeBuilder<UIView>& type)
{
    // Messages find the hooks by these names, and the pointers to virtual methods still reach a
    // subclass's override. ViewLoad and ViewUnload are absent, as they are called directly.
    type.Name("UIView")
        .Base<Component>()
        .Field("useFixedWidth", &UIView::useFixedWidth)
        .Field("fillToAspect", &UIView::fillToAspect)
        .Field("maxAjustedWidth", &UIView::maxAjustedWidth)
        .Field("poolingAmount", &UIView::poolingAmount)
        .Field("blockOtherViews", &UIView::blockOtherViews)
        .Field("ignoreFocus", &UIView::ignoreFocus)
        .Field("useDefaultViewAnimator", &UIView::useDefaultViewAnimator)
        .Field("overrideLayerAnimation", &UIView::overrideLayerAnimation)
        .Field("useBottomViewZone", &UIView::useBottomViewZone)
        .Field("ignoreSafeArea", &UIView::ignoreSafeArea)
        .Field("ignoreVerticalSafeArea", &UIView::ignoreVerticalSafeArea)
        .Field("backgroundColor", &UIView::backgroundColor)
        .Field("disableViewAnalytics", &UIView::disableViewAnalytics)
        .Method("ViewWillAppear", &UIView::ViewWillAppear)
        .Method("ViewDidAppear", &UIView::ViewDidAppear)
        .Method("ViewWillDisappear", &UIView::ViewWillDisappear)
        .Method("ViewDidDisappear", &UIView::ViewDidDisappear)
        .Method("ViewGotFocus", &UIView::ViewGotFocus)
        .Method("ViewLostFocus", &UIView::ViewLostFocus)
        .Method("ScreenSizeChanged", &UIView::ScreenSizeChanged);
}

UIView::UIView()
{
    AllViews().push_back(this);
}

UIView::~UIView()
{
    std::erase(AllViews(), this);
}

void UIView::TellFocus(SceneObject& root, std::string_view message)
{
    if (!root.IsActiveInHierarchy())
        return;
    // Collected before anything is sent, since a receiver may create or destroy views and so
    // change the list. An object with two views is told once.
    std::vector<Ref<SceneObject>> holders;
    for (const UIView* view : AllViews())
        if (!view->IsDestroyed() && view->Owner() && view->Owner()->IsChildOf(root) &&
            std::ranges::find(holders, view->Owner().Get(), &Ref<SceneObject>::Get) == holders.end())
            holders.emplace_back(view->Owner().Get());
    if (holders.size() > 1)
        std::ranges::sort(holders, {}, [&root](const Ref<SceneObject>& holder) { return PlaceUnder(*holder, root); });
    // As in a broadcast, an object that a receiver switched off before its turn receives nothing.
    for (const Ref<SceneObject>& holder : holders)
        holder->SendMessage(message);
}

void UIView::Close(Any result)
{
    if (IsClosing())
        return;
    // Stored first, so that whoever answers OnClosed can already read it.
    closingResult = std::move(result);
    OnClosed.Raise();
}

// The result takes the screen's shape. A template of 900x600 on a screen of 2000x1000 becomes
// 1200x600, or 900x450 with useFixedWidth or fillToAspect, or 1000x500 with a maxAjustedWidth of
// 1000. On a screen of 1000x1000 it becomes 900x900, but 600x600 with fillToAspect.
Vector2 UIView::CalculateViewSizeForScreen(Vector2 screenSize)
{
    const Vector2 original = OriginalSize();
    const float aspect = screenSize.y == 0 ? 0 : screenSize.x / screenSize.y;
    const bool isScreenWider = aspect > original.x / original.y;
    const auto withWidth = [aspect](float width) { return Vector2(width, width / aspect); };
    const Vector2 atFullHeight(original.y * aspect, original.y);

    if (fillToAspect)
        return isScreenWider ? withWidth(original.x) : atFullHeight;
    if (useFixedWidth || !isScreenWider)
        return withWidth(original.x);
    return maxAjustedWidth > 0 ? withWidth(std::min(atFullHeight.x, maxAjustedWidth)) : atFullHeight;
}

Weak<Camera> UIView::ViewCamera() const
{
    const Weak<UIViewLayer> layer = UIViewManager::Instance()->GetViewLayer(*this);
    return layer ? layer->ViewCamera() : nullptr;
}

void UIView::LoadedFromPool(ViewParameters showParameters)
{
    // Only the first load measures the element; later ones keep that value, as a layer may have
    // resized the element since. The old result must go, or the view would count as closing and
    // ignore Close.
    originalSize = OriginalSize();
    closingResult = {};
    parameters = showParameters.empty() ? ViewParameters(1) : std::move(showParameters);
    ViewLoad(parameters);
}

Ref<UIViewLayerAnimation> UIView::GetViewLayerAnimation() const
{
    // When this is null, the layer runs just the view's own animators.
    return useDefaultViewAnimator ? UIProjectSettings::Get()->defaultLayerAnimation : overrideLayerAnimation;
}

Routine UIView::AnimateIn()
{
    return RunAnimators(Owner(), &UIViewAnimator::AnimateIn);
}

Routine UIView::AnimateOut()
{
    return RunAnimators(Owner(), &UIViewAnimator::AnimateOut);
}

Weak<UIView> UIView::ObtainOverlay(const Type& type)
{
    return UIViewManager::Instance()->Overlays().Obtain(type, this);
}

void UIView::ReleaseOverlay(const Type& type)
{
    UIViewManager::Instance()->Overlays().ReleaseLatestUser(type);
}

} // namespace fizzmere::ui
