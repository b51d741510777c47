#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::cloud {

inline constexpr runtime::Category LogCategory{"Velmora GWS Core"};

} // namespace fizzmere::cloud
