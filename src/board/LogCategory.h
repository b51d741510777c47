#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::board {

inline constexpr runtime::Category LogCategory{"Board"};

} // namespace fizzmere::board
