#pragma once

#include "runtime/logging/Log.h"

// The ads' log name, and the dates and times in which their records and settings are written.

namespace fizzmere::ads {

inline constexpr runtime::Category AdsLogCategory{"Ads"};

/// The dates of the ads' stored records and settings, in UTC.
inline constexpr std::string_view AdsDateFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace fizzmere::ads
