#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::runtime::tools {

inline constexpr Category LogCategory{"RuntimeTools"};

} // namespace fizzmere::runtime::tools
