#include "content/localization/L.h"

#include "content/localization/LocalizationRuntime.h"
#include "core/Error.h"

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

void L::SetRuntime(Ref<ILocalizationRuntime> runtime)
{
    installed = std::move(runtime);
}

void L::SetLocalizationFormatOptions(StringFormattingOptions options)
{
    Runtime().GetStringFormatter().ApplyFormatOptions(std::move(options));
}

} // namespace fizzmere
