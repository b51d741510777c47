#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::map::streaming {

/// The map streaming's lines in the log.
inline constexpr runtime::Category LogCategory{"MapStreaming"};

} // namespace fizzmere::map::streaming
