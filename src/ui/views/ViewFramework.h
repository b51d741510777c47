#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"

// The little that feature modules need in order to show views that they made themselves.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {

class UIView;
class UIViewManager;

class IViewPresentation : public virtual Object
{
public:
    virtual void ShowView(const Weak<UIView>& view) = 0;

    /// Closes it with the result 0.
    virtual void CloseAndDestroyView(const Weak<UIView>& view) = 0;
    virtual Routine WaitForAnimatingViews() = 0;
};

class IViewLayerQuery : public virtual Object
{
public:
    virtual Weak<UIView> TopView() const = 0;
};

class IViewPresentationEvents : public virtual Object
{
public:
    /// Both come before the show's animation.
    Event<UIView&> ViewWillShow;
    Event<UIView&> ViewDidShow;

    Event<UIView&> ViewWillHide;
    Event<UIView&> ViewDidHide;
};

class GannetUIWrapper : public IViewPresentation, public IViewLayerQuery, public IViewPresentationEvents
{
public:
    explicit GannetUIWrapper(UIViewManager& viewManager);

    void ShowView(const Weak<UIView>& view) override;
    void CloseAndDestroyView(const Weak<UIView>& view) override;
    Routine WaitForAnimatingViews() override;
    Weak<UIView> TopView() const override;

private:
    Weak<UIViewManager> viewManager;
};

/// Publishes the UIViewManager.
foundation::SystemBuilder GannetUISystemBuilder();
foundation::SystemBuilder ViewFrameworkForGannetUISystemComposer();

} // namespace fizzmere::ui
