/*
 * Declares the controllers through which shared ui code opens and closes the message box and the
 * progress view. Neither keeps a record of the views it opened, so the handle from a show call is
 * what the caller needs to wait for or close that view.
 */
#pragma once

#include "ui/shared/BasicDialogViewController.h"
#include "ui/shared/SpinnerViewController.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// Shows the game's message box.
class BasicDialogViewController : public ui::IBasicDialogViewController
{
public:
    explicit BasicDialogViewController(Weak<ui::UIViewManager> views) : views(std::move(views)) {}

    Weak<ui::UIView> ShowBasicDialogView(const std::string& header, const std::string& message,
                                         const std::optional<std::string>& button0Title,
                                         const std::optional<std::string>& button1Title) override;
    // Finishes at once for an empty handle, and writes the result only if the view still exists
    // when the wait ends.
    Routine WaitForClosingResult(Weak<ui::UIView> view, Ref<EnumeratorResult<Any>> result) override;
    void CloseBasicDialogView(const Weak<ui::UIView>& view) override;

private:
    // Does not keep the manager alive; it must still exist when a view is shown.
    Weak<ui::UIViewManager> views;
};

/// Shows the game's progress view.
class SpinnerViewController : public ui::ISpinnerViewController
{
public:
    explicit SpinnerViewController(Weak<ui::UIViewManager> views) : views(std::move(views)) {}

    Weak<Object> ShowSpinnerView(const std::string& message) override;
    void CloseSpinnerView(const Weak<Object>& view) override;

private:
    Weak<ui::UIViewManager> views;
};

/// Publishes the ISpinnerViewController and the IBasicDialogViewController.
foundation::SystemBuilder GannetUIViewsInitializationSystemBuilder();

} // namespace fizzmere::game
