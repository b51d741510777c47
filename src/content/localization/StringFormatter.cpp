/*
 * Writes numbers, dates and durations from two pieces of state, the culture that SetCulture picks
 * for a language and the options that may override its thousand separator. Unit words are looked
 * up through L, so durations with units need an installed runtime, while numbers, short dates and
 * clock-like countdowns do not. Countdowns split their seconds by integer division, which drops
 * what is left over.
 */
#include "content/localization/StringFormatter.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"

#include <fmt/format.h>

namespace fizzmere::content {

namespace {

constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerDay = 24 * SecondsPerHour;

// The values stand in the order of Culture's fields: group separator, short date, unit separator,
// part separator. Those left out keep the defaults, empty for the last two. The views point at
// string literals, so a Culture can be copied freely.
Culture CultureOf(LanguageCode language)
{
    constexpr std::string_view noBreakSpace = "\u00A0";
    switch (language)
    {
    case LanguageCode::EN_GB: return {",", "dd/MM/yyyy"};
    case LanguageCode::PT_BR:
    case LanguageCode::ES:
    case LanguageCode::IT: return {".", "dd/MM/yyyy"};
    // "2 Std 15 Min" on one line, which stays apart where an offer's item takes the blanks out of its amount.
    case LanguageCode::DE: return {".", "dd.MM.yyyy", noBreakSpace, noBreakSpace};
    case LanguageCode::DA: return {".", "dd.MM.yyyy"};
    case LanguageCode::NL: return {".", "d-M-yyyy"};
    case LanguageCode::TR: return {".", "d.MM.yyyy"};
    case LanguageCode::FR: return {noBreakSpace, "dd/MM/yyyy"};
    case LanguageCode::NO:
    case LanguageCode::PL: return {noBreakSpace, "dd.MM.yyyy"};
    case LanguageCode::SV: return {noBreakSpace, "yyyy-MM-dd"};
    default: return {",", "M/d/yyyy"};
    }
}

/// "3h", or nothing for none.
std::string WithUnit(int count, std::string_view unit, std::string_view separator = "")
{
    // A count of 0 gives an empty text, by which JoinParts knows to leave out the part and its
    // separator.
    return count > 0 ? fmt::format("{}{}{}", count, separator, L::Get(unit)) : "";
}

/// "2h1m": the parts that are there, joined.
std::string JoinParts(std::string first, const std::string& second, std::string_view separator)
{
    if (!first.empty() && !second.empty())
        first += separator;
    return first + second;
}

std::string FormatDays(int totalSeconds, bool detailed, const Culture& culture)
{
    const int days = totalSeconds / SecondsPerDay;
    // 97200 seconds are 1 day and 10800 seconds, thus 3 hours, "1d 3h" in detail; the plain form
    // drops the hours.
    const int hours = totalSeconds % SecondsPerDay / SecondsPerHour;
    if (detailed)
        return JoinParts(WithUnit(days, "d", culture.unitSeparator), WithUnit(hours, "h", culture.unitSeparator), " ");
    return days == 1 ? L::Get("1 day") : WithUnit(days, " days");
}

} // namespace

void StringFormatter::SetCulture(LanguageCode language)
{
    culture = CultureOf(language);
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(double value) const
{
    const auto& separator = formatOptions.thousandSeparatorOverride;
    // N0 groups with commas, which are then swapped: 1234567 becomes "1.234.567" in German.
    return ReplaceAll(FormatDecimal(value, "N0"), ",", separator ? *separator : culture.groupSeparator);
}

std::string StringFormatter::FormatDateTimeAsShortDate(DateTime dateTime) const
{
    return dateTime.ToString(culture.shortDatePattern);
}

std::string StringFormatter::FormatSecondsAsTotalHours(int totalSeconds) const
{
    // A language that groups thousands with a comma marks decimals with a point, and the others with a comma.
    const std::string_view decimalMark = culture.groupSeparator == "," ? "." : ",";
    // 5400 seconds give "1.5", which German shows as "1,5". The override of the thousand separator
    // has no say in the decimal mark.
    const std::string hours = ShortestText(totalSeconds / static_cast<double>(SecondsPerHour));
    return Format(L::Get("{0}h"), ReplaceAll(hours, ".", decimalMark));
}

std::string StringFormatter::FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                                            TimeFormatOptions options) const
{
    using enum TimeFormatOptions;
    // A flag is set when adding it changes nothing.
    const auto has = [options](TimeFormatOptions flag) { return (options | flag) == options; };
    const int hours = totalSeconds / SecondsPerHour;
    const int minutes = totalSeconds / 60 % 60;
    const int seconds = totalSeconds % 60;

    if (totalSeconds < 1)
        return std::string(timesUpString);
    // Tested before the days, so it wins over them: 90000 seconds give "25h", not "1d 1h".
    if (has(DetailedHoursFormatting))
        return JoinParts(WithUnit(hours, "h", culture.unitSeparator), WithUnit(minutes, "m", culture.unitSeparator),
                         culture.partSeparator);
    // 86400 seconds are the first to show as days; 86399 still read "23:59:59".
    if (totalSeconds >= SecondsPerDay && !has(DisallowDaysFormatting))
        return FormatDays(totalSeconds, has(DetailedDaysFormatting), culture);
    if (hours == 0 && has(HideHoursIfZero))
        return fmt::format("{:02}:{:02}", minutes, seconds);
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

} // namespace fizzmere::content
