/*
 * Converts between dates, day or hour numbers, stored texts and Unix seconds. The day and hour
 * functions share one reference time, so a day number is only meaningful together with it.
 */
#include "runtime/tools/DateHelper.h"

#include "core/text/Unicode.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace fizzmere::runtime {

namespace {

DateTime ReferenceTime()
{
    return {2014, 1, 1, 0, 0, 0, DateTimeKind::Local};
}

} // namespace

int DateHelper::GetDayID()
{
    return GetDayIDFromDate(Clock::Now());
}

int DateHelper::GetHourID()
{
    // The division drops the hour that has only begun: 90 minutes after the reference gives 1.
    return static_cast<int>((Clock::Now() - ReferenceTime()).Ticks() / TimeSpan::ticksPerHour);
}

int DateHelper::GetDayIDFromDate(DateTime date)
{
    return (date - ReferenceTime()).Days();
}

DateTime DateHelper::GetLocalTimeFromDayID(int dayId)
{
    return ReferenceTime().AddDays(dayId);
}

DateTime DateHelper::DateTimeFromDayId(int dayId)
{
    return GetLocalTimeFromDayID(dayId);
}

DateTime DateHelper::DefaultTime()
{
    return {2000, 1, 1};
}

DateTime DateHelper::GetDateTimeFromString(std::string_view text, std::string_view dateFormat)
{
    return DateTime::TryParseExact(text, dateFormat).value_or(DateTime::MinValue());
}

// Rewrites the value and the format side by side so that their separators agree, then parses
// exactly. With the format "yyyy-MM-dd", the value "2020/03/05" becomes "2020_03_05" and the
// format "yyyy_MM_dd".
DateTime DateHelper::ParseDateTimeCultureSafe(std::string_view value, std::string_view format)
{
    constexpr std::u16string_view FormatLetters = u"dfFghHKmMstyz";

    // A separator is one UTF-16 unit, however many bytes it takes.
    const std::u16string units = ToUtf16(value);
    std::string neutralValue;
    std::string neutralFormat;
    std::size_t position = 0;
    for (const char16_t letter : ToUtf16(format))
    {
        if (FormatLetters.find(letter) == std::u16string_view::npos)
        {
            neutralFormat += '_';
            neutralValue += '_';
            // This can step past the end of a short value, which is why the digit loop checks the
            // size before it reads.
            ++position;
            continue;
        }
        neutralFormat += static_cast<char>(letter);
        // The first letter of a run takes all the digits up to the next separator, and the other
        // letters find none left. Fields without a separator, such as "HHmm", work too, because
        // the digits keep their order.
        for (; position < units.size() && units[position] >= u'0' && units[position] <= u'9'; ++position)
            neutralValue += static_cast<char>(units[position]);
    }
    return DateTime::ParseExact(neutralValue, neutralFormat);
}

double DateHelper::GetUnixTimestampFromDateTime(DateTime date)
{
    // ToUtcEpoch ignores the kind of the date, so the conversion to UTC must come first. Floor
    // also rounds down before 1970: -0.5 becomes -1.
    return std::floor(DateTimeExtensions::ToUtcEpoch(date.ToUniversalTime()));
}

double DateTimeExtensions::ToUtcEpoch(DateTime value)
{
    return (value - DateTime::UnixEpoch()).TotalSeconds();
}

DateTime DateTimeExtensions::ToDateTimeFromEpoch(std::int64_t seconds)
{
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

} // namespace fizzmere::runtime
