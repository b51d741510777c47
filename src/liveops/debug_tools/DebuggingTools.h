#pragma once

// Brings the developers' debugging tools into the game at boot.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::liveops {

/// Also publishes the clock that all modules use.
foundation::SystemBuilder DebuggingToolsClientSystemBuilder();

foundation::SystemBuilder DebuggingToolsSystemBuilder();

} // namespace fizzmere::liveops
