/*
 * Writes and reads dates by format. Both directions turn a format into tokens through
 * ReadDateFormat; FieldText writes one token, and DateReader consumes the text that one token
 * stands for. A reader gathers fields as it goes, and Finish turns them into a DateTime once no
 * text remains. TryParse tries a list of formats piece by piece, while TryParseExact requires a
 * single one to fit the whole text.
 */
#include "core/Error.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/time/TimeFormat.h"
#include "core/time/TimeZone.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

namespace fizzmere {
namespace {

constexpr std::array<std::string_view, 12> monthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 2> dayHalves{"AM", "PM"};

constexpr std::pair<std::string_view, std::string_view> standardFormats[] = {
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"G", "MM/dd/yyyy HH:mm:ss"},
    {"g", "MM/dd/yyyy HH:mm"},
    {"d", "MM/dd/yyyy"},
    {"D", "dddd, dd MMMM yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"u", "yyyy-MM-dd HH:mm:ssZ"},
    {"o", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"O", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"r", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    {"R", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
};

std::vector<TimeFormatToken> ReadDateFormat(std::string_view format)
{
    // The loop runs on after a hit, which is harmless while every expansion is longer than one
    // letter and so equals no later name. An empty format is handled like "G".
    for (const auto& [name, expansion] : standardFormats)
    {
        if (format == name)
            format = expansion;
    }
    // These letters are the cases of FieldText and TakeField. A letter added here needs a case in
    // both, or it falls to their default and is treated as literal text.
    return ReadTimeFormat(format, "yMdHhmsfFtzK");
}

/// Three letters of a format stand for the short name, more for the whole.
std::string_view Name(std::string_view name, const TimeFormatToken& token)
{
    return token.Width() == 3 ? name.substr(0, 3) : name;
}

std::string OffsetText(DateTime time, const TimeFormatToken& token)
{
    // An unspecified kind gets the local offset, just as ToUniversalTime counts it as local.
    const TimeSpan offset = time.Kind() == DateTimeKind::Utc ? TimeSpan() : TimeZone::OffsetAtLocal(time);
    // "z" and "zz" give hours alone; "zzz" and K add the minutes.
    const bool hoursOnly = token.letter == 'z' && token.Width() < 3;
    return (offset < TimeSpan() ? "-" : "+") +
           (hoursOnly ? token.Number(std::abs(offset.Hours())) : offset.ToString("hh:mm"));
}

std::string FieldText(DateTime time, const TimeFormatToken& token)
{
    const bool named = token.Width() > 2;
    switch (token.letter)
    {
    // With one or two letters 2024 is written as 24, otherwise as the full year.
    case 'y': return token.Number(named ? time.Year() : time.Year() % 100);
    case 'M': return named ? std::string(Name(monthNames[time.Month() - 1], token)) : token.Number(time.Month());
    case 'd':
        return named ? std::string(Name(dayNames[static_cast<int>(time.GetDayOfWeek())], token))
                     : token.Number(time.Day());
    case 'H': return token.Number(time.Hour());
    // Maps 0 to 12, 12 to 12 and 13 to 1, so that midnight and noon both read 12.
    case 'h': return token.Number((time.Hour() + 11) % 12 + 1);
    case 'm': return token.Number(time.Minute());
    case 's': return token.Number(time.Second());
    case 'f': return token.Fraction(time.Ticks() % TimeSpan::ticksPerSecond);
    case 'F': return TrimEnd(token.Fraction(time.Ticks() % TimeSpan::ticksPerSecond), "0");
    // A single "t" cuts the name to "A" or "P".
    case 't': return std::string(dayHalves[time.Hour() / 12].substr(0, token.Width()));
    case 'z': return OffsetText(time, token);
    case 'K':
        // An unspecified kind writes nothing, so the three kinds stay distinguishable in the text.
        if (time.Kind() == DateTimeKind::Local)
            return OffsetText(time, token);
        return time.Kind() == DateTimeKind::Utc ? "Z" : "";
    default: return std::string(token.text);
    }
}

// Holds the unread text and the fields read so far. Copying one is cheap, and Take uses that to
// try a format and drop the attempt on failure. It keeps only a view, so the text must outlive the
// reader.
class DateReader
{
public:
    explicit DateReader(std::string_view text) : rest(text) {}

    /// Reads on by a format. Takes nothing unless all of it matches.
    bool Take(std::string_view format)
    {
        // TakeField may consume text and change fields before it fails, so it runs on a copy that
        // replaces this reader only after the last token.
        DateReader attempt = *this;
        for (const TimeFormatToken& token : ReadDateFormat(format))
        {
            if (!attempt.TakeField(token))
                return false;
        }
        *this = attempt;
        return true;
    }

    bool TakeFirstOf(std::initializer_list<std::string_view> formats)
    {
        // Stops at the first format that matches, so the order of the list decides between formats
        // that fit the same text.
        return std::ranges::any_of(formats, [this](std::string_view format) { return Take(format); });
    }

    std::optional<DateTime> Finish() const
    {
        if (!rest.empty())
            return std::nullopt;
        try
        {
            // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13. An hour above 12 is kept as a
            // 24-hour reading.
            const int hourOfDay = dayHalf && hour <= 12 ? hour % 12 + *dayHalf * 12 : hour;
            // The fields haven't been checked together before; the constructor throws for a 30
            // February or a minute 60, and the handler turns that into no result.
            const DateTime time = DateTime(year, month, day, hourOfDay, minute, second) + fraction;
            // Subtracting the offset gives a UTC reading of unspecified kind, which ToLocalTime
            // counts as UTC: 10:00 at +02:00 is 08:00 UTC before it becomes local.
            return offset ? (time - *offset).ToLocalTime() : time;
        }
        catch (const Error&)
        {
            return std::nullopt;
        }
    }

private:
    bool TakeField(const TimeFormatToken& token)
    {
        const std::size_t width = token.Width();
        int ignored = 0;
        switch (token.letter)
        {
        case 'y': return width > 2 ? TakeNumber(year, width, 4) : TakeShortYear(width);
        case 'M': return width > 2 ? TakeName(month, monthNames, token, 1) : TakeNumber(month, width);
        // A weekday must be one of the known names, but it has no effect on the date.
        case 'd': return width > 2 ? TakeName(ignored, dayNames, token) : TakeNumber(day, width);
        case 'H': return TakeNumber(hour, width);
        case 'h': return TakeNumber(hour, width) && hour <= 12;
        case 'm': return TakeNumber(minute, width);
        case 's': return TakeNumber(second, width);
        case 'f': return TakeFraction(width, width);
        case 'F': return TakeFraction(0, width);
        // emplace sets the half to 0 and hands out a reference, in which TakeName leaves 0 for AM
        // or 1 for PM.
        case 't': return TakeName(dayHalf.emplace(), dayHalves, token);
        case 'z': return TakeZone();
        // The zone may be missing, but only where the text ends.
        case 'K': return rest.empty() || TakeZone();
        default: return TakeText(token.text);
        }
    }

    bool TakeText(std::string_view expected)
    {
        // A rest shorter than the expected text gives a shorter piece, which compares unequal.
        if (!EqualsIgnoringCase(rest.substr(0, expected.size()), expected))
            return false;
        rest.remove_prefix(expected.size());
        return true;
    }

    std::string_view TakeDigits(std::size_t most)
    {
        // Without a non-digit the search gives npos, and `most` or the end of the text sets the
        // limit.
        const std::string_view digits = rest.substr(0, std::min(most, rest.find_first_not_of("0123456789")));
        rest.remove_prefix(digits.size());
        return digits;
    }

    bool TakeNumber(int& field, std::size_t least, std::size_t most = 2)
    {
        const std::string_view digits = TakeDigits(most);
        field = TryParse<int>(digits).value_or(0);
        // No digits count as 0, which passes only when `least` is 0. "M" accepts one or two digits
        // and "MM" exactly two; the cap keeps a wider token from asking for more than can be
        // taken.
        return digits.size() >= std::min(least, most);
    }

    bool TakeShortYear(std::size_t width)
    {
        const bool taken = TakeNumber(year, width);
        // 49 becomes 2049 and 50 becomes 1950.
        year += year < 50 ? 2000 : 1900;
        return taken;
    }

    bool TakeFraction(std::size_t least, std::size_t most)
    {
        const std::string_view digits = TakeDigits(most);
        // Seven digits are whole ticks, so "5" is padded to 5000000, half a second, and digits
        // past the seventh are dropped. Seven digits at most also always fit an int.
        fraction = TimeSpan::FromTicks(ParseNumber<int>(PadRight(digits.substr(0, 7), 7, '0')));
        return digits.size() >= least;
    }

    bool TakeName(int& field, std::span<const std::string_view> names, const TimeFormatToken& token, int first = 0)
    {
        // The field counts along with the names, so it ends as the index of the match plus
        // `first`: months start at 1, day halves at 0.
        field = first;
        for (const std::string_view name : names)
        {
            if (TakeText(Name(name, token)))
                return true;
            ++field;
        }
        return false;
    }

    bool TakeZone()
    {
        offset = TimeSpan();
        if (TakeText("Z") || TakeText("GMT"))
            return true;

        const bool negative = TakeText("-");
        int hours = 0;
        int minutes = 0;
        if ((!negative && !TakeText("+")) || !TakeNumber(hours, 1))
            return false;
        // After a colon two digits are required; without one the minutes may be missing. "+02",
        // "+0230" and "+02:30" are all read.
        if (!TakeNumber(minutes, TakeText(":") ? 2 : 0))
            return false;
        // The sign covers the minutes too: "-05:30" is five and a half hours behind UTC.
        offset = negative ? -TimeSpan(hours, minutes, 0) : TimeSpan(hours, minutes, 0);
        return hours <= 14 && minutes < 60;
    }

    std::string_view rest;
    // Fields a format doesn't mention keep these values, so a time alone falls on 0001-01-01 and a
    // date alone at midnight.
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    TimeSpan fraction;
    std::optional<int> dayHalf;
    // Set once a zone is read, even a zero one; Finish converts to local time only then.
    std::optional<TimeSpan> offset;
};

DateTime Required(std::optional<DateTime> time, std::string_view text)
{
    if (!time)
        throw Error(ErrorKind::Format, fmt::format("\"{}\" was not recognized as a valid date and time.", text));
    return *time;
}

} // namespace

std::string DateTime::ToString(std::string_view format) const
{
    return Join(ReadDateFormat(format), "", [this](const TimeFormatToken& token) { return FieldText(*this, token); });
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format)
{
    DateReader reader(text);
    return reader.Take(format) ? reader.Finish() : std::nullopt;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    // A named variable, because the reader keeps a view of it until Finish.
    const std::string trimmed = Trim(text);
    DateReader reader(trimmed);
    if (!reader.TakeFirstOf({"M/d/yyyy", "yyyy-M-d", "yyyy/M/d", "M-d-yyyy", "ddd, d MMM yyyy", "d MMM yyyy"}))
        return std::nullopt;
    // The time and its parts are optional. A failed Take leaves the reader where it was, so the
    // results below can be ignored, and Finish refuses whatever remains. "1/2/2024 3:04:05 PM"
    // takes the date, " 3:04", ":05" and " PM", and gives 15:04:05 on 2 January.
    if (reader.TakeFirstOf({" H:m", "'T'H:m"}))
    {
        if (reader.Take(":s"))
            reader.Take(".FFFFFFFFF");
        reader.Take(" tt");
        reader.TakeFirstOf({"zzz", " zzz"});
    }
    return reader.Finish();
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view format)
{
    return Required(TryParseExact(text, format), text);
}

DateTime DateTime::Parse(std::string_view text)
{
    return Required(TryParse(text), text);
}

} // namespace fizzmere
