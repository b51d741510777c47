/*
 * Turns the manager's appear and disappear events into two analytics events and works out how long
 * each view was open. ReportViewShown adds an entry to openViews, OnFocusChanged notes in the
 * entries the time spent without focus, and ReportViewClosed removes the entry and logs what is
 * left. RegisterEvents describes both events to the type registry and needs no reporter.
 */
#include "ui/views/ViewReporter.h"

#include "analytics/client/BasicEvent.h"
#include "analytics/client/IAnalytics.h"
#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/tools/StringExtensions.h"
#include "ui/input/UIButton.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::ui {

using namespace analytics;

namespace {

// Filled by position in ReportViewShown, after an empty BasicEvent, so the order of the fields
// matters.
struct ViewShownEvent : BasicEvent
{
    RequiredParam<std::string> viewName;
    OptionalParam<std::string> viewParams;
};

// Also filled by position. Name, button and parameters are all text, so reordering them could mix
// up the logged values unnoticed.
struct ViewClosedEvent : BasicEvent
{
    RequiredParam<std::string> viewName;
    RequiredParam<std::string> viewButton;
    OptionalParam<std::string> viewParams;
    OptionalParam<int> secondsOpen;
};

std::string ParametersText(const UIView& view)
{
    return runtime::StringExtensions::ToConcatenatedString(view.Parameters());
}

} // namespace

void ViewReporter::RegisterEvents(TypeModule& module)
{
    const EventCategoryAttribute category{"GannetUI"};
    const EventPropertyDescriptionAttribute viewName{"The name of the view's scene object."};
    const EventPropertyDescriptionAttribute viewParams{
        "A comma separated string of all parameters passed to the 'ViewLoad' method."};
    // The registered names are plain text, so renaming the C++ struct does not change them.
    module.Add<ViewShownEvent>("VelmoraModules.GannetUi.Analytics.ViewShownEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"viewShown"}, category,
                    EventDescriptionAttribute{"This event is sent whenever a UIView is shown. Note; view analytics "
                                              "events may be toggled off for individual views."})
        .Field("ViewName", &ViewShownEvent::viewName, viewName)
        .Field("ViewParams", &ViewShownEvent::viewParams, viewParams);
    module.Add<ViewClosedEvent>("VelmoraModules.GannetUi.Analytics.ViewClosedEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"viewClosed"}, category,
                    EventDescriptionAttribute{"This event is sent whenever a UIView is closed. Note; view analytics "
                                              "events may be toggled off for individual views."})
        .Field("ViewName", &ViewClosedEvent::viewName, viewName)
        .Field("ViewButton", &ViewClosedEvent::viewButton,
               EventPropertyDescriptionAttribute{"The name of the button that triggered the close action."})
        .Field("ViewParams", &ViewClosedEvent::viewParams, viewParams)
        .Field(
            "SecondsOpen", &ViewClosedEvent::secondsOpen,
            EventPropertyDescriptionAttribute{"How many seconds passed from the view being shown to it being closed."});
}

ViewReporter::ViewReporter(UIViewManager& views, Ref<IAnalytics> analytics, IAppFocusChangeEvents& focus)
    : analytics(std::move(analytics))
{
    views.ViewWillAppear.Subscribe(this, &ViewReporter::ReportViewShown);
    views.ViewWillDisappear.Subscribe(this, &ViewReporter::ReportViewClosed);
    focus.ApplicationLostFocus().Subscribe(this, [this] { OnFocusChanged(false); });
    focus.ApplicationGainedFocus().Subscribe(this, [this] { OnFocusChanged(true); });
}

void ViewReporter::ReportViewShown(UIView& view)
{
    if (view.disableViewAnalytics)
        return;
    openViews.push_back({view, Clock::UtcNow()});
    analytics->LogEvent(ViewShownEvent{{}, view.Name(), ParametersText(view)});
}

void ViewReporter::ReportViewClosed(UIView& view)
{
    // A view that had opted out when it was shown has no entry, so its close goes unreported as
    // well.
    const auto open = std::ranges::find(openViews, Weak<UIView>(view), &OpenView::view);
    if (open == openViews.end())
        return;
    // A view shown at second 0, without focus from 10 to 40 and closed at 60 counts 60 - 30 = 30
    // seconds.
    const TimeSpan timeOpen = Clock::UtcNow() - open->shownAt - open->inBackground;
    // Erased before the flag is looked at, so a view that opts out while open leaves no entry
    // behind. The iterator must not be used after this.
    openViews.erase(open);

    // The event requires a viewButton, so "Close" is logged when there is no such button.
    const Weak<UIButton> button = UIButton::LastActivatedButton();
    if (!view.disableViewAnalytics)
        analytics->LogEvent(ViewClosedEvent{{},
                                            view.Name(),
                                            button ? button->methodName : "Close",
                                            ParametersText(view),
                                            RoundToInt<int>(timeOpen.TotalSeconds())});
}

void ViewReporter::OnFocusChanged(bool hasFocus)
{
    for (OpenView& open : openViews)
    {
        // A gain without a recorded loss adds nothing. Several absences add up: 10 and then 5
        // seconds away make 15.
        if (hasFocus && open.focusLostAt)
            open.inBackground = open.inBackground + (Clock::UtcNow() - *open.focusLostAt);
        // Cleared on a gain, so that the same loss is not added twice.
        open.focusLostAt = hasFocus ? std::nullopt : std::optional(Clock::UtcNow());
    }
}

} // namespace fizzmere::ui
