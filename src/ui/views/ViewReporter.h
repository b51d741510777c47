#pragma once

#include "core/object/Event.h"
#include "core/object/Ref.h"
#include "core/time/DateTime.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::ui {

class UIView;
class UIViewManager;

/// Tells the views' analytics when the game loses and regains the focus.
class IAppFocusChangeEvents : public virtual Object
{
public:
    virtual Event<>& ApplicationLostFocus() = 0;
    virtual Event<>& ApplicationGainedFocus() = 0;
};

/// Logs "viewShown" and "viewClosed" for every view that does not opt out. Time without focus does not count as open.
class ViewReporter : public Object
{
public:
    ViewReporter(UIViewManager& views, Ref<analytics::IAnalytics> analytics, IAppFocusChangeEvents& focus);

    static void RegisterEvents(TypeModule& module);

private:
    struct OpenView
    {
        Weak<UIView> view;
        DateTime shownAt;
        std::optional<DateTime> focusLostAt;
        TimeSpan inBackground;
    };

    void ReportViewShown(UIView& view);
    void ReportViewClosed(UIView& view);
    void OnFocusChanged(bool hasFocus);

    Ref<analytics::IAnalytics> analytics;
    std::vector<OpenView> openViews;
};

} // namespace fizzmere::ui
