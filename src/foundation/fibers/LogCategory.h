#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::fibers {

/// The fibers' lines in the log.
inline constexpr runtime::Category LogCategory{"Fibers"};

} // namespace fizzmere::fibers
