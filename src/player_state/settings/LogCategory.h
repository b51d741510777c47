#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::player_state {

/// The player settings' lines in the log.
inline constexpr runtime::Category UserSettingsLog{"UserSettings"};

} // namespace fizzmere::player_state
