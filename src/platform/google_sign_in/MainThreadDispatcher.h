#pragma once

#include <functional>

namespace fizzmere::platform {

/// The platform sign-in SDK's part that brings its answers to the main thread: what any thread posts runs at the next
/// frame's start, in the order posted. Until it is switched on, posted actions wait.
namespace MainThreadDispatcher {

/// Main thread only. A second call does nothing.
void Enable();
bool IsEnabled();

/// Any thread.
void Post(std::function<void()> action);

} // namespace MainThreadDispatcher

} // namespace fizzmere::platform
