/*
 * Shows one message and tracks whether the notice is up. Dismiss clears the flag before it closes
 * and raises Closed, so listeners and callers polling IsShowing agree.
 */
#include "user_support/ui/AlertView.h"

#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"

namespace fizzmere::user_support {

void AlertView::Show(const std::string& message)
{
    isShowing = true;
    label->SetText(message);
}

void AlertView::Dismiss()
{
    isShowing = false;
    Close(0);
    Closed.Raise();
}

void AlertView::Describe(TypeBuilder<AlertView>& type)
{
    type.Name("UserSupport.AlertView")
        .Base<ui::UIView>()
        .Implements<IAlertView>()
        .Field("label", &AlertView::label)
        .Method("Dismiss", &AlertView::Dismiss);
}

} // namespace fizzmere::user_support
