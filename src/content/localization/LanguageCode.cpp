/*
 * Works out which language the device wants and in which order to try translations. DetectLanguage
 * takes the device's language and country to a system language name, the name back to a code, and
 * the code with the locale's country to a variant if there is one. CreatePriorityList then widens
 * that code step by step to English. Two constant tables carry the mappings, and N stands for what
 * they do not hold.
 */
#include "content/localization/LanguageCode.h"

#include "core/Checked.h"
#include "core/text/Text.h"
#include "platform/device/Device.h"
#include "runtime/logging/Log.h"
#include "runtime/system_info/SystemInfoHelper.h"

#include <algorithm>

namespace fizzmere::content {

namespace {

using enum LanguageCode;

constexpr runtime::Category LogCategory{"LanguageDetector"};

// Indexed by the enum's number in NameOf and searched for that number in ParseLanguageCodeString,
// so the entries must keep the order of LanguageCode.
constexpr std::string_view codeNames[] = {
    "N",  "AA", "AB", "AF",    "AM",    "AR",    "AS",    "AY",    "AZ",    "BA",      "BE",      "BG", "BH", "BI",
    "BN", "BO", "BR", "CA",    "CO",    "CS",    "CY",    "DA",    "DE",    "DZ",      "EL",      "EN", "EO", "ES",
    "ET", "EU", "FA", "FI",    "FJ",    "FO",    "FR",    "FY",    "GA",    "GD",      "GL",      "GN", "GU", "HA",
    "HI", "HE", "HR", "HU",    "HY",    "IA",    "ID",    "IE",    "IK",    "IN",      "IS",      "IT", "IU", "IW",
    "JA", "JI", "JW", "KA",    "KK",    "KL",    "KM",    "KN",    "KO",    "KS",      "KU",      "KY", "LA", "LN",
    "LO", "LT", "LV", "MG",    "MI",    "MK",    "ML",    "MN",    "MO",    "MR",      "MS",      "MT", "MY", "NA",
    "NE", "NL", "NO", "OC",    "OM",    "OR",    "PA",    "PL",    "PS",    "PT",      "QU",      "RM", "RN", "RO",
    "RU", "RW", "SA", "SD",    "SG",    "SH",    "SI",    "SK",    "SL",    "SM",      "SN",      "SO", "SQ", "SR",
    "SS", "ST", "SU", "SV",    "SW",    "TA",    "TE",    "TG",    "TH",    "TI",      "TK",      "TL", "TN", "TO",
    "TR", "TS", "TT", "TW",    "UG",    "UK",    "UR",    "UZ",    "VI",    "VO",      "WO",      "XH", "YI", "YO",
    "ZA", "ZH", "ZU", "PT_BR", "PT_PT", "EN_US", "EN_GB", "EN_AU", "FR_CA", "ZH_HANS", "ZH_HANT",
};
// Checks the count, not the order. A code appended to the enum needs its name in the table and has
// to take the place of ZH_HANT here.
static_assert(std::size(codeNames) == static_cast<int>(ZH_HANT) + 1);

struct SystemLanguage
{
    std::string_view name;
    LanguageCode code;
};

// Read in both directions, name to code and code to name, and the first match wins. Hindi carries
// N, so detection ends at N for it and the priority list goes on to English.
constexpr SystemLanguage systemLanguages[] = {
    {"Afrikaans", AF},
    {"Arabic", AR},
    {"Basque", EU},
    {"Belarusian", BE},
    {"Bulgarian", BG},
    {"Catalan", CA},
    {"Chinese", ZH},
    {"Czech", CS},
    {"Danish", DA},
    {"Dutch", NL},
    {"English", EN},
    {"Estonian", ET},
    {"Faroese", FO},
    {"Finnish", FI},
    {"French", FR},
    {"German", DE},
    {"Greek", EL},
    {"Hebrew", HE},
    {"Hungarian", HU},
    {"Icelandic", IS},
    {"Indonesian", ID},
    {"Italian", IT},
    {"Japanese", JA},
    {"Korean", KO},
    {"Latvian", LV},
    {"Lithuanian", LT},
    {"Norwegian", NO},
    {"Polish", PL},
    {"Portuguese", PT},
    {"Romanian", RO},
    {"Russian", RU},
    {"SerboCroatian", SH},
    {"Slovak", SK},
    {"Slovenian", SL},
    {"Spanish", ES},
    {"Swedish", SV},
    {"Thai", TH},
    {"Turkish", TR},
    {"Ukrainian", UK},
    {"Vietnamese", VI},
    {"ChineseSimplified", ZH_HANS},
    {"ChineseTraditional", ZH_HANT},
    {"Hindi", N},
    {"Unknown", N},
};

} // namespace

std::string NameOf(LanguageCode code)
{
    return std::string(At(codeNames, static_cast<int>(code)));
}

std::string SystemLanguageName()
{
    const platform::DeviceProfile& device = platform::Device::Profile();
    const std::string language = device.Language();
    const std::string country = device.Country();
    // Answered by name, since the table gives Hindi no code to find it by.
    if (language == "hi")
        return "Hindi";

    LanguageCode code = LanguageCodeParser::ParseLanguageCodeString(language);
    if (language == "nb" || language == "nn")
        code = NO;
    // Only Chinese is split by country: "zh" with "TW" ends as "ChineseTraditional", with "CN" as
    // "ChineseSimplified", and without a country as "Chinese".
    if (code == ZH && !country.empty())
        code = country == "TW" || country == "HK" || country == "MO" ? ZH_HANT : ZH_HANS;

    // N needs its own test: a search for it would stop at the Hindi entry, which comes before
    // Unknown.
    const auto* known = std::ranges::find(systemLanguages, code, &SystemLanguage::code);
    return std::string(code == N || known == std::end(systemLanguages) ? "Unknown" : known->name);
}

LanguageCode LanguageCodeParser::ParseLanguageCodeString(std::string_view text)
{
    const auto* found = std::ranges::find(codeNames, ToUpper(text));
    return found == std::end(codeNames) ? N : static_cast<LanguageCode>(found - codeNames);
}

LanguageCode LanguageCodeParser::ParseLanguageNameString(std::string_view name)
{
    const auto* found = std::ranges::find(systemLanguages, name, &SystemLanguage::name);
    return found == std::end(systemLanguages) ? N : found->code;
}

LanguageCode DetectLanguage()
{
    const std::string system = SystemLanguageName();
    const std::string country = runtime::SystemInfoHelper::GetLocaleCountryCode();
    runtime::Log::Info(LogCategory, [&] { return "System Language = " + system; });
    runtime::Log::Info(LogCategory, [&] { return "Locale = " + country; });

    const LanguageCode plain = LanguageCodeParser::ParseLanguageNameString(system);
    // PT with "BR" makes "PT_BR", a known variant; DE with "AT" makes "DE_AT", which parses to N,
    // so DE stays.
    const LanguageCode variant = LanguageCodeParser::ParseLanguageCodeString(NameOf(plain) + "_" + country);
    return variant == N ? plain : variant;
}

std::vector<LanguageCode> CreatePriorityList(LanguageCode desired)
{
    const std::string name = NameOf(desired);
    std::vector<LanguageCode> list{desired, LanguageCodeParser::ParseLanguageCodeString(name.substr(0, name.find('_'))),
                                   EN};
    // unique drops only neighbours, which is enough here: DE gives DE, DE, EN and becomes DE, EN,
    // while EN_GB gives EN_GB, EN, EN and becomes EN_GB, EN.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

} // namespace fizzmere::content
