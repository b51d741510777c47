#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::player_state {

inline constexpr runtime::Category UserSettingsLog{"UserSettings"};

} // namespace fizzmere::player_state
