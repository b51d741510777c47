#pragma once

#include "ui/views/ViewReporter.h"

namespace fizzmere::game {

/// Passes on the window's gains and losses of focus, as the phone reports them.
class AppFocusChangeEvents : public ui::IAppFocusChangeEvents
{
public:
    AppFocusChangeEvents();

    Event<>& ApplicationLostFocus() override { return applicationLostFocus; }
    Event<>& ApplicationGainedFocus() override { return applicationGainedFocus; }

private:
    void OnWindowFocusChanged(bool hasFocus);

    Event<> applicationLostFocus;
    Event<> applicationGainedFocus;
};

} // namespace fizzmere::game
