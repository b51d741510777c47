#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::game {

/// Publishes the IUserLevelProvider, by which the backup leaves out players who have only just begun.
foundation::SystemBuilder UserSettingsBackupClientSystemBuilder();

} // namespace fizzmere::game
