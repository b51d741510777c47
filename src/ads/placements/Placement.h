#pragma once

#include "foundation/fibers/EnumeratorResult.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads {

/// A named point of the game's flow at which the configuration may interrupt it with popups and offers.
struct PlacementIdentifier
{
    std::string_view id;
};

/// One whose runnables may end it, and its caller's sequence with it.
struct BreakablePlacementIdentifier : PlacementIdentifier
{};

struct NonBreakablePlacementIdentifier : PlacementIdentifier
{};

namespace Placements {
inline constexpr NonBreakablePlacementIdentifier PreAnimateAvatar{{"PreAnimateAvatar"}};
inline constexpr NonBreakablePlacementIdentifier PostAnimateAvatar{{"PostAnimateAvatar"}};
inline constexpr BreakablePlacementIdentifier SessionStart{{"SessionStart"}};
inline constexpr BreakablePlacementIdentifier MapIdle{{"MapIdle"}};
} // namespace Placements

enum class PlacementCategory
{
    Monetization,
    Default,
};

/// How a runnable shows its views, so that they count against the placement's limits.
class PlacementViewMediator : public ui::IViewPresentation
{
public:
    PlacementViewMediator(Weak<ui::UIViewManager> views, Ref<ui::IViewPresentation> presentation)
        : views(std::move(views)), presentation(std::move(presentation))
    {}

    int GetViewShownCount() const { return viewShownCount; }
    void ResetViewShownCount() { viewShownCount = 0; }

    template <class T>
    Ref<ui::UIViewStateGeneric<T>> ShowView(ui::ViewParameters parameters = {})
    {
        ++viewShownCount;
        return views->ShowView<T>(std::move(parameters));
    }

    template <class T>
    Ref<ui::UIViewStateGeneric<T>> ShowViewInstance(const Weak<T>& view, ui::ViewParameters parameters = {})
    {
        ++viewShownCount;
        return views->ShowViewInstance(view, std::move(parameters));
    }

    template <template <class> class Handle, class T>
    Ref<ui::UIViewStateGeneric<T>> ShowViewFromTemplate(const Handle<T>& viewTemplate,
                                                        ui::ViewParameters parameters = {})
    {
        return ShowViewInstance(Instantiate(viewTemplate), std::move(parameters));
    }

    void ShowView(const Weak<ui::UIView>& view) override
    {
        ++viewShownCount;
        presentation->ShowView(view);
    }

    void CloseAndDestroyView(const Weak<ui::UIView>& view) override { presentation->CloseAndDestroyView(view); }
    Routine WaitForAnimatingViews() override { return presentation->WaitForAnimatingViews(); }

private:
    Weak<ui::UIViewManager> views;
    Ref<ui::IViewPresentation> presentation;
    int viewShownCount = 0;
};

/// What a module contributes to placements, in one of the two forms below. It decides for itself whether it has
/// anything to show.
class IPlacementRunnable : public virtual Object
{
public:
    /// The name under which "Placements" lists it.
    virtual std::string ID() const = 0;
};

class IPlacementRunnableNoBreak : public virtual IPlacementRunnable
{
public:
    virtual Routine Run(Ref<PlacementViewMediator> mediator) = 0;
};

/// Runs only in breakable placements.
class IPlacementRunnableCanBreak : public virtual IPlacementRunnable
{
public:
    virtual Routine Run(Ref<PlacementViewMediator> mediator, Ref<EnumeratorResult<bool>> breakFlow) = 0;
};

class IPlacementRunnableRegistry : public virtual Object
{
public:
    /// Throws when the id is taken, or when no placement of the configuration lists it.
    virtual void RegisterRunnable(Ref<IPlacementRunnable> runnable) = 0;
};

class IPlacementBlocker : public virtual Object
{
public:
    virtual bool ShouldBlockPlacements() const = 0;
};

class IPlacementBlockerRegistry : public virtual Object
{
public:
    virtual void RegisterPlacementsBlocker(Ref<IPlacementBlocker> blocker) = 0;
};

/// Run one placement at a time: they share the view counts.
class IPlacementRunner : public virtual Object
{
public:
    /// The runnable that is running; empty when none is.
    virtual const std::string& RunningPlacementId() const = 0;

    virtual Routine Run(BreakablePlacementIdentifier placement, Ref<EnumeratorResult<bool>> wasFlowBroken) = 0;
    virtual Routine Run(NonBreakablePlacementIdentifier placement) = 0;

    /// For every placement. Unlike in the configuration, 0 means no views at all.
    virtual void SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) = 0;
    virtual void RemoveOverrideCategoryViewLimit(PlacementCategory category) = 0;
};

} // namespace fizzmere::ads
