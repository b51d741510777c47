/*
 * Gives the game static access to one shared localization runtime. SetRuntime puts it in place at
 * boot, and lookups and formats reach it through Runtime(), which throws while there is none.
 * Numbers, short dates and countdowns go on to the runtime's StringFormatter, whereas long dates
 * and ages are put together here from texts that Get translates.
 */
#include "content/localization/L.h"

#include "content/localization/LocalizationRuntime.h"
#include "core/Error.h"
#include "core/text/Format.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

namespace fizzmere {

using namespace content;

namespace {

Ref<ILocalizationRuntime> installed;

ILocalizationRuntime& Runtime()
{
    if (!installed)
        throw Error(ErrorKind::NullReference,
                    "LocalizationRuntime is null! Did you call LocalizationSystemBuilder.Build during boot?");
    return *installed;
}

} // namespace

std::string L::Get(std::string_view sourceText, std::string_view context)
{
    return Runtime().Get(sourceText, context);
}

LanguageCode L::CurrentLanguageCode()
{
    return Runtime().CurrentLanguageCode();
}

std::string L::FormatNumber(std::int64_t number)
{
    // Fetched ahead of the short cut, so that a small number fails without a runtime just as a
    // large one does.
    ILocalizationRuntime& runtime = Runtime();
    // Below a thousand there is nothing to group, in any language, and most counts on show are small.
    if (number > -1000 && number < 1000)
        return std::to_string(number);
    return runtime.GetStringFormatter().FormatNumberAsIntegerWithThousandSeparators(static_cast<double>(number));
}

std::string L::FormatDateTimeAsShortData(DateTime dateTime)
{
    return Runtime().GetStringFormatter().FormatDateTimeAsShortDate(dateTime);
}

std::string L::FormatDateTimeAsLongDate(DateTime dateTime)
{
    // The names are English whatever the locale; the text tables give them in the player's language.
    return fmt::format("{}, {} {} {}", Get(dateTime.ToString("dddd")), dateTime.ToString("dd"),
                       Get(dateTime.ToString("MMMM")), dateTime.ToString("yyyy"));
}

std::optional<std::string> L::FormatAge(DateTime date)
{
    // Each lookup names L, as the check of the shipped texts' keys reads them.
    const TimeSpan age = Clock::Now() - date;
    // Whole days, cut towards zero: a date five hours ahead still counts as 0 days, and its
    // negative seconds then read "just now".
    const int days = age.Days();
    if (days < 0 || days > 30)
        return std::nullopt;
    if (days == 0)
    {
        // The limits rise, so each test needs only its upper bound, and the division drops the
        // rest: 150 seconds give 2 minutes, 7199 still read "1 hour ago", 7200 give 2 hours.
        const int seconds = static_cast<int>(age.TotalSeconds());
        if (seconds < 60)
            return L::Get("just now");
        if (seconds < 120)
            return L::Get("1 minute ago");
        if (seconds < 3600)
            return Format(L::Get("{0} minutes ago"), seconds / 60);
        if (seconds < 7200)
            return L::Get("1 hour ago");
        return Format(L::Get("{0} hours ago"), seconds / 3600);
    }
    if (days == 1)
        return L::Get("yesterday");
    if (days < 7)
        return Format(L::Get("{0} days ago"), days);
    if (days == 7)
        return L::Get("1 week ago");
    // Rounds up to started weeks: 8 days give 14 / 7 = 2, 14 give 20 / 7 = 2, 15 give 21 / 7 = 3,
    // and the limit of 30 gives 5.
    return Format(L::Get("{0} weeks ago"), (days + 6) / 7);
}

std::string L::FormatSecondsAsTotalHours(int totalSeconds)
{
    return Runtime().GetStringFormatter().FormatSecondsAsTotalHours(totalSeconds);
}

std::string L::FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                              TimeFormatOptions options)
{
    return Runtime().GetStringFormatter().FormatSecondsAsColumnSeparated(totalSeconds, timesUpString, options);
}

std::string L::FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                              bool isDaysFormattingAllowed)
{
    return FormatSecondsAsColumnSeparated(totalSeconds, timesUpString,
                                          isDaysFormattingAllowed ? TimeFormatOptions::None
                                                                  : TimeFormatOptions::DisallowDaysFormatting);
}

// Replaces an earlier runtime; an empty Ref brings back the error in Runtime().
void L::SetRuntime(Ref<ILocalizationRuntime> runtime)
{
    installed = std::move(runtime);
}

} // namespace fizzmere
