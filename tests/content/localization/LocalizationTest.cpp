/*
 * Follows a text from the device's locale to what the player reads. The locale gives an order of
 * languages, the order picks a translation file, and entries of that file pair with the keys by
 * position; numbers, dates and durations take their format from the same choice. InstallFor sets
 * the locale and installs a runtime, and the static lookups of L answer from the one installed
 * last. Files that a test overrides are put in place before that.
 */
#include "content/localization/L.h"
#include "content/localization/LocalizationRuntime.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/time/Clock.h"
#include "platform/device/Device.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::content {
namespace {

using enum LanguageCode;
using Localization = EngineTest;

// The order matters, since a key's position decides which translation belongs to it. The context
// is part of the key, so "Play" in the theatre is an entry of its own.
std::string KeysOf(std::initializer_list<std::pair<std::string_view, std::string_view>> textsAndContexts)
{
    const auto keys = New<JsonList>();
    for (const auto& [text, context] : textsAndContexts)
        keys->Add(TranslationStore::GenerateKey(text, context));
    return keys->ToString();
}

Ref<ILocalizationRuntime> InstallFor(std::string locale, StringFormattingOptions options = {})
{
    // Set before the install, which picks the language from it.
    platform::Device::Profile().locale = std::move(locale);
    return InstallLocalization(std::move(options));
}

TEST_F(Localization, ALookupBeforeTheBootFails)
{
    // No runtime is installed here, and the lookup must throw instead of giving its text back.
    EXPECT_THAT([] { L::Get("Play"); },
                testing::ThrowsMessage<Error>(
                    "LocalizationRuntime is null! Did you call LocalizationSystemBuilder.Build during boot?"));
}

TEST_F(Localization, TheLocaleDecidesTheOrderOfLanguages)
{
    // The order goes from the regional variant to the plain language to English. Regions without a
    // variant drop the first step, as pt_AO does, and en_IE names English just once. Chinese goes
    // by script, and nb maps to NO.
    const std::pair<std::string, std::vector<LanguageCode>> cases[] = {
        {"pt_BR", {PT_BR, PT, EN}},   {"pt_AO", {PT, EN}}, {"en_GB", {EN_GB, EN}}, {"en_IE", {EN}},
        {"zh_CN", {ZH_HANS, ZH, EN}}, {"nb_NO", {NO, EN}}, {"hi_IN", {N, EN}},     {"zu_ZA", {N, EN}},
    };
    for (const auto& [locale, priorities] : cases)
    {
        platform::Device::Profile().locale = locale;
        EXPECT_EQ(CreatePriorityList(DetectLanguage()), priorities) << locale;
    }
}

TEST_F(Localization, LoadsTheBestSoundFileAndMergesNewerTexts)
{
    Resources::Override("Keys.json", KeysOf({{"Play", ""}, {"Play", "theatre"}, {"Quit", ""}}));
    // One entry for three keys is too few, so the file is passed over although pt_BR prefers it.
    Resources::Override("PT_BR.json", R"(["too short"])");
    // Four entries cover three keys and the surplus is ignored. The blank third one counts as no
    // translation, so "Quit" stays as it is.
    Resources::Override("PT.json", R"(["Jogar", "Peça", "  ", "extra"])");
    const auto localization = InstallFor("pt_BR");
    EXPECT_EQ(L::CurrentLanguageCode(), PT);
    EXPECT_EQ(L::Get("Play", "theatre"), "Peça");
    EXPECT_EQ(L::Get("Quit"), "Quit");

    // The new table has just one key, which replaces "Play"; the entry for the theatre must
    // outlive the merge. The function answers with the same text for whatever language it is
    // asked.
    localization->UpdateTranslations(
        [](const std::string& name) { return name == "Keys" ? KeysOf({{"Play", ""}}) : R"(["Brincar"])"; });
    EXPECT_EQ(L::Get("Play"), "Brincar");
    EXPECT_EQ(L::Get("Play", "theatre"), "Peça");
}

TEST_F(Localization, TheSampleLanguageHasItsOwnWordsAndFormats)
{
    InstallFor("de_DE");
    EXPECT_EQ(L::FormatSecondsAsColumnSeparated(172800, ""), "2 Tage");
    // A countdown stays on one line, and its counts and units stand apart.
    using enum TimeFormatOptions;
    // For example, 8100 = 2 * 3600 + 15 * 60 and 97200 = 86400 + 3 * 3600. Days and hours are
    // parted by an ordinary space, hours and minutes by a no-break one. The escape takes exactly
    // four digits, so the 15 after it is text.
    const std::tuple<int, TimeFormatOptions, std::string> countdowns[] = {
        {900, DetailedHoursFormatting, "15\u00A0Min"}, {8100, DetailedHoursFormatting, "2\u00A0Std\u00A015\u00A0Min"},
        {7200, DetailedHoursFormatting, "2\u00A0Std"}, {97200, DetailedDaysFormatting, "1\u00A0T 3\u00A0Std"},
        {86400, DetailedDaysFormatting, "1\u00A0T"},
    };
    for (const auto& [seconds, options, text] : countdowns)
        EXPECT_EQ(L::FormatSecondsAsColumnSeparated(seconds, "", options), text) << seconds;
    // A shop's hours of unlimited lives.
    EXPECT_EQ(L::FormatSecondsAsTotalHours(5400), "1,5\u00A0Std");
    // 93600 / 3600 = 26: the hours run past a day and do not turn into days.
    EXPECT_EQ(L::FormatSecondsAsTotalHours(93600), "26\u00A0Std");
    EXPECT_EQ(L::FormatNumber(-1234567), "-1.234.567");
    EXPECT_EQ(L::FormatDateTimeAsShortData(DateTime::Parse("2026-03-09")), "09.03.2026");

    // The space given as an option separates the thousands, and the date is written month first
    // without leading zeros.
    InstallFor("ja_JP", {" "});
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
    EXPECT_EQ(L::FormatDateTimeAsShortData(DateTime::Parse("2026-03-09")), "3/9/2026");
}

TEST_F(Localization, ANumberReadsAsItsLanguageGroupsItWhateverItsSize)
{
    for (const char* locale : {"en_US", "fr_FR", "de_DE"})
    {
        // Held for as long as the formatter below, which is a reference obtained from it.
        const Ref<ILocalizationRuntime> runtime = InstallFor(locale);
        const StringFormatter& formatter = runtime->GetStringFormatter();
        // Passes the first separator at 1000 on both sides of zero and compares the integer path
        // with the one for doubles.
        for (std::int64_t number = -1200; number <= 1200; ++number)
            ASSERT_EQ(L::FormatNumber(number),
                      formatter.FormatNumberAsIntegerWithThousandSeparators(static_cast<double>(number)))
                << locale << " " << number;
    }
    // Equal results alone could both be wrong, so fixed texts follow, in German because that was
    // installed last.
    EXPECT_EQ(L::FormatNumber(-999), "-999");
    EXPECT_EQ(L::FormatNumber(1000), "1.000");
}

TEST_F(Localization, EverySampleTextHasItsKeyAndItsTranslation)
{
    // Gives null for a file that is not there, which the assertion below turns into a clear
    // failure.
    const auto table = [](const std::string& name) {
        const Ref<TextAsset> file = Resources::Load<TextAsset>(name);
        return file ? AsJsonList(ParseJson(file->Text())) : nullptr;
    };
    const Ref<JsonList> english = table("EN"), german = table("DE"), keys = table("Keys");
    ASSERT_TRUE(english && german && keys);
    // Rows are matched by index, so the three files must be equally long before they are compared.
    ASSERT_EQ(german->Count(), english->Count());
    ASSERT_EQ(keys->Count(), english->Count()) << "a text without a key leaves the whole language untranslated";

    InstallFor("de_DE");
    ASSERT_EQ(L::CurrentLanguageCode(), DE);
    for (std::size_t i = 0; i < english->Count(); ++i)
    {
        const std::string text = english->GetString(i), translation = german->GetString(i);
        // Entries whose key includes a context do not match and are skipped. An empty translation
        // must give the English text.
        if (keys->GetString(i) == TranslationStore::GenerateKey(text, ""))
            EXPECT_EQ(L::Get(text), translation.empty() ? text : translation) << text;
    }
}

TEST_F(Localization, Countdowns)
{
    using enum TimeFormatOptions;
    InstallFor("en_US");
    // 90061 is one day, one hour, one minute and one second: alone it reads "1 day", with the day
    // details "1d 1h", and with all options the day folds into 25 hours. At 0 the caller's own
    // text appears, and 45 seconds hold neither an hour nor a minute, so that form is empty.
    const std::tuple<int, TimeFormatOptions, std::string> cases[] = {
        {0, DetailedHoursFormatting, "Over"},
        {3599, HideHoursIfZero, "59:59"},
        {3600, HideHoursIfZero, "01:00:00"},
        {3599, None, "00:59:59"},
        {90061, None, "1 day"},
        {90061, DetailedDaysFormatting, "1d 1h"},
        {86400, DetailedDaysFormatting, "1d"},
        {90061, All, "25:01:01"},
        {7260, DetailedHoursFormatting, "2h1m"},
        {45, DetailedHoursFormatting, ""},
    };
    for (const auto& [seconds, options, text] : cases)
        EXPECT_EQ(L::FormatSecondsAsColumnSeparated(seconds, "Over", options), text);
}

/// How long ago a support message came, in the player's language.
TEST_F(Localization, AnAgeNamesItsUnitInTheLanguageOfThePhone)
{
    constexpr int Day = 86400;
    // Minutes and hours round down, so 119 seconds are 1 minute and 9000 are 2 hours, but weeks
    // round up: 8 days are 2 weeks and 30 days are 5. A time slightly ahead of the clock still
    // reads as now; a whole day ahead or 31 days back gives nothing.
    const std::tuple<int, std::optional<std::string>, std::optional<std::string>> cases[] = {
        {-Day, std::nullopt, std::nullopt},
        {-60, "just now", "gerade eben"},
        {59, "just now", "gerade eben"},
        {119, "1 minute ago", "vor 1 Minute"},
        {3599, "59 minutes ago", "vor 59 Minuten"},
        {7199, "1 hour ago", "vor 1 Stunde"},
        {9000, "2 hours ago", "vor 2 Stunden"},
        {Day, "yesterday", "gestern"},
        {6 * Day, "6 days ago", "vor 6 Tagen"},
        {7 * Day, "1 week ago", "vor 1 Woche"},
        {8 * Day, "2 weeks ago", "vor 2 Wochen"},
        {30 * Day, "5 weeks ago", "vor 5 Wochen"},
        {31 * Day, std::nullopt, std::nullopt},
    };
    // With a real clock, a case at a border such as 59 could tip over between the two readings of
    // the time.
    Clock::Simulate({2024, 6, 1, 0, 0, 0, DateTimeKind::Utc});
    for (const auto& [secondsAgo, english, german] : cases)
    {
        InstallFor("en_US");
        EXPECT_EQ(L::FormatAge(Clock::Now().AddSeconds(-secondsAgo)), english) << secondsAgo;
        InstallFor("de_DE");
        EXPECT_EQ(L::FormatAge(Clock::Now().AddSeconds(-secondsAgo)), german) << secondsAgo;
    }
}

TEST_F(Localization, EastAsianTextIsMarkedWhereLinesMayBreak)
{
    // Without keys a lookup gives its text back, so only the marks are added.
    Resources::Override("Keys.json", "[]");
    Resources::Override("ZH.json", "[]");
    InstallFor("zh_TW");
    // A mark follows every fourth character, which splits ten into 4, 4 and 2.
    EXPECT_EQ(L::Get("一二三四五六七八九十"), "一二三四\r五六七八\r九十");
    // The full stop may not begin a line, so the first mark moves behind it; the opening bracket
    // may not end one, so the second mark waits for the next character.
    EXPECT_EQ(L::Get("一二三四。五六七「八九"), "一二三四。\r五六七「八\r九");
    EXPECT_EQ(L::Get("Plain English text"), "Plain English text");
    // No mark stands directly before or after the ellipsis.
    EXPECT_EQ(New<JapaneseWordWrappingFormatter>()->ApplyFormatting("ねこがみ…るよね"), "ねこがみ…る\rよね");
}

} // namespace
} // namespace fizzmere::content
