#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::fibers {

inline constexpr runtime::Category LogCategory{"Fibers"};

} // namespace fizzmere::fibers
