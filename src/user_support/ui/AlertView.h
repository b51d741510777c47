#pragma once

#include "core/object/Event.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::user_support {

/// A notice with one message and a button that closes it.
class IAlertView : public virtual Object
{
public:
    Event<> Closed;

    virtual bool IsShowing() const = 0;
    /// Shows the text as it is given: the caller decides whether it is translated.
    virtual void Show(const std::string& message) = 0;
};

class AlertView : public ui::UIView, public IAlertView
{
public:
    bool IsShowing() const override { return isShowing; }
    void Show(const std::string& message) override;

    static void Describe(TypeBuilder<AlertView>& type);

private:
    void Dismiss();

    Weak<ui::UILabel> label;
    bool isShowing = false;
};

} // namespace fizzmere::user_support
