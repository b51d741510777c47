#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::board {

/// The board's lines in the log.
inline constexpr runtime::Category LogCategory{"Board"};

} // namespace fizzmere::board
