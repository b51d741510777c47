#pragma once

#include "content/localization/StringFormatter.h"
#include "core/object/Ref.h"

namespace fizzmere {

namespace content {
class ILocalizationRuntime;
}

/// Texts and formats in the player's language. Everything fails until the boot has installed a runtime; a test that
/// does not boot calls content::InstallLocalization.
class L
{
public:
    /// By the English text. A context tells apart equal texts with different meanings.
    static std::string Get(std::string_view sourceText, std::string_view context = {});

    static content::LanguageCode CurrentLanguageCode();

    static std::string FormatNumber(std::int64_t number);
    static std::string FormatDateTimeAsShortData(DateTime dateTime);

    /// "Friday, 05 March 2021", with the day's and the month's names in the player's language.
    static std::string FormatDateTimeAsLongDate(DateTime dateTime);
    /// The age of a past local date, such as "3 hours ago". None from a day ahead, and beyond 30 days ago.
    static std::optional<std::string> FormatAge(DateTime date);
    /// "1.5h" and "26h", the hours of a duration as a decimal number.
    static std::string FormatSecondsAsTotalHours(int totalSeconds);
    static std::string FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                                      content::TimeFormatOptions options);
    static std::string FormatSecondsAsColumnSeparated(int totalSeconds, std::string_view timesUpString,
                                                      bool isDaysFormattingAllowed = true);

    static void SetRuntime(Ref<content::ILocalizationRuntime> runtime);
};

} // namespace fizzmere
