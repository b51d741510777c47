#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::liveops {

inline constexpr runtime::Category FeatureManagerLog{"FeatureManager"};

} // namespace fizzmere::liveops
