#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::runtime::tools {

/// The runtime tools' lines in the log.
inline constexpr Category LogCategory{"RuntimeTools"};

} // namespace fizzmere::runtime::tools
