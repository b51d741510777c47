#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::map::streaming {

inline constexpr runtime::Category LogCategory{"MapStreaming"};

} // namespace fizzmere::map::streaming
