#pragma once

#include "content/localization/LanguageCode.h"
#include "core/time/DateTime.h"

#include <optional>

// Numbers, dates and countdowns written in the manner of the player's language.

namespace fizzmere::content {

struct StringFormattingOptions
{
    std::optional<std::string> thousandSeparatorOverride;
};

enum class TimeFormatOptions
{
    None = 0,
    /// Hours run past 24.
    DisallowDaysFormatting = 1,
    HideHoursIfZero = 2,
    /// "1d 3h"
    DetailedDaysFormatting = 4,
    /// "2h1m"
    DetailedHoursFormatting = 8,
    All = DisallowDaysFormatting | HideHoursIfZero,
};

constexpr TimeFormatOptions operator|(TimeFormatOptions a, TimeFormatOptions b)
{
    return TimeFormatOptions{static_cast<int>(a) | static_cast<int>(b)};
}

struct Culture
{
    std::string_view groupSeparator = ",";
    std::string_view shortDatePattern = "MM/dd/yyyy";
    /// Between a count and its unit in a detailed countdown ("15m"), and between its hours and minutes ("2h1m").
    std::string_view unitSeparator = "";
    std::string_view partSeparator = "";
};

/// Numbers, dates and countdowns in the manner of one language.
class StringFormatter
{
public:
    /// A language without a culture of its own gets the American one.
    void SetCulture(LanguageCode language);
    void ApplyFormatOptions(StringFormattingOptions options) { formatOptions = std::move(options); }

    std::string FormatNumberAsIntegerWithThousandSeparators(double value) const;
    std::string FormatDateTimeAsShortDate(DateTime dateTime) const;

    /// "1.5h": the seconds in hours, a decimal number in the language's manner, with the unit of hours.
    std::string FormatSecondsAsTotalHours(int totalSeconds) const;

    /// "01:02:05", or days when there are any and the options allow it.
    std::string FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                               TimeFormatOptions options) const;

private:
    Culture culture;
    StringFormattingOptions formatOptions;
};

} // namespace fizzmere::content
