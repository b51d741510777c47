#pragma once

#include <functional>

namespace fizzmere::platform {

/// The Google sign-in SDK's way back to the main thread: what its threads post runs at the start of a frame, in the
/// order posted, once the dispatcher has been switched on. Until then it waits.
class GoogleSignInDispatcher
{
public:
    /// The boot switches it on in every build; a second call changes nothing. Main thread only.
    static void SwitchOn();
    static bool IsOn();

    /// Any thread.
    static void Post(std::function<void()> action);
};

} // namespace fizzmere::platform
