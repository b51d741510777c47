#pragma once

#include "core/object/Event.h"

#include <string>

namespace fizzmere::device {

/// Republishes what happens to the app's activity. Main thread only.
class ActivityManager
{
public:
    /// The game's one signal that it has come back to the foreground.
    static inline Event<> onResumeEvent;
    static inline Event<> onResumeNeverIgnoredEvent;
    static inline Event<const std::string&> onOpenUrlEvent;
    static inline Event<> onNewIntentEvent;
    static inline Event<bool> onWindowFocusChangedEvent;
    static inline Event<bool> onRequestPermissionsResultEvent;
    static inline Event<int> onTrimMemoryEvent;

    /// Call before handing the screen to a store, sign-in or ad, so that coming back from it raises no onResumeEvent.
    /// Any resume or new intent cancels all pushes.
    static void PushIgnoreNextOnResumeEventIfNoNewIntent();

    /// Takes one push back a frame later, so that a resume in this frame is still ignored.
    static void PopIgnoreNextOnResumeEventIfNoNewIntent();
    static bool IgnoreNextOnResumeEventIfNoNewIntent();

    /// Connects the callbacks below to the phone. The boot does this; further calls do nothing.
    static void CreateReceiver();

    // The plugin's callbacks, which carry their values as text.
    static void OnResume();
    static void OnOpenUrl(const std::string& url);
    static void OnNewIntent();
    static void OnWindowFocusChanged(const std::string& value);
    static void OnRequestPermissionsResult(const std::string& granted);
    static void OnTrimMemory(const std::string& level);
};

} // namespace fizzmere::device
