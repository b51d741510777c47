#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::cloud {

/// The game web service client's lines in the log.
inline constexpr runtime::Category LogCategory{"Velmora GWS Core"};

} // namespace fizzmere::cloud
