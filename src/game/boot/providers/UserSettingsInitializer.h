#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::game {

/// Publishes the UserSettingsInitializationData that gives a new player full lives and the starting items.
foundation::SystemBuilder UserSettingsInitializationSystemBuilder();

} // namespace fizzmere::game
