#pragma once

#include "runtime/logging/Log.h"

namespace fizzmere::ads {

inline constexpr runtime::Category AdsLogCategory{"Ads"};

/// The dates of the ads' stored records and settings, in UTC.
inline constexpr std::string_view AdsDateFormat = "yyyy-MM-dd HH:mm:ss";

} // namespace fizzmere::ads
