#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::liveops {

/// The live features' lines in the log.
inline constexpr runtime::Category FeatureManagerLog{"FeatureManager"};

} // namespace fizzmere::liveops
