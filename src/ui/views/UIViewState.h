#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {

class UIViewManager;

/// For whoever shows a view: waits until it has closed, and tells how.
///
///     const auto dialog = views->ShowView<QuitView>({"Really?"});
///     co_yield dialog->WaitForClose();
///     if (dialog->ClosedWith(0)) ...
class UIViewState : public Object
{
public:
    UIViewState(UIViewManager& manager, Ref<UIView> view);

    /// Ends once the view has gone back to its pool.
    Routine WaitForClose();
    bool HasClosed() const { return result.has_value(); }

    /// None until the view has closed; the integer 0 when it closed without a result, as when all views are closed.
    Any ClosingResult() const { return !result || HasResult() ? result.value_or(Any()) : Any(0); }

    /// These two do not mistake a close without a result for a 0.
    bool HasResult() const { return result && !result->IsNone(); }
    bool ClosedWith(const Any& value) const { return HasResult() && *result == value; }

    /// The view's own members stay readable after the close, even when its objects are destroyed.
    const Ref<UIView>& View() const { return view; }

private:
    Ref<UIView> view;
    std::optional<Any> result;
};

template <class T>
class UIViewStateGeneric : public UIViewState
{
public:
    using UIViewState::UIViewState;

    Ref<T> View() const { return Cast<T>(UIViewState::View()); }
};

} // namespace fizzmere::ui
