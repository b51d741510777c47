#pragma once

#include "core/time/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Day numbers, midnights and stored dates, as the timed features count them.

namespace fizzmere::runtime {

/// Day and hour numbers count from local midnight of 2014-01-01, truncated toward zero.
namespace DateHelper {

int GetDayID();
int GetHourID();
int GetDayIDFromDate(DateTime date);

/// The local midnight that begins the day. The two are the same.
DateTime GetLocalTimeFromDayID(int dayId);
DateTime DateTimeFromDayId(int dayId);

/// 2000-01-01, which stands for "no stored time".
DateTime DefaultTime();

/// The minimum date when the text does not match.
DateTime GetDateTimeFromString(std::string_view text, std::string_view dateFormat);

/// Accepts any separators between the numbers, as texts stored under other regional settings have.
/// Throws a format error when the numbers do not match.
DateTime ParseDateTimeCultureSafe(std::string_view value, std::string_view format);

/// Whole seconds. A date that is not UTC counts as local.
double GetUnixTimestampFromDateTime(DateTime date);

} // namespace DateHelper

namespace DateTimeExtensions {

/// Seconds since 1970, reading the date as UTC whatever its kind.
double ToUtcEpoch(DateTime value);

/// In UTC.
DateTime ToDateTimeFromEpoch(std::int64_t seconds);

} // namespace DateTimeExtensions

} // namespace fizzmere::runtime
