#pragma once

#include <string>
#include <string_view>
#include <vector>

// The languages that the game is translated into, and how the device's language maps to them.

namespace fizzmere::content {

/// N is no language. The numbers are stored and sent, so the order stands, HI before HE included.
enum class LanguageCode
{
    // clang-format off
    N, AA, AB, AF, AM, AR, AS, AY, AZ, BA, BE, BG, BH, BI, BN, BO, BR, CA, CO, CS, CY, DA, DE, DZ, EL, EN, EO, ES,
    ET, EU, FA, FI, FJ, FO, FR, FY, GA, GD, GL, GN, GU, HA, HI, HE, HR, HU, HY, IA, ID, IE, IK, IN, IS, IT, IU, IW,
    JA, JI, JW, KA, KK, KL, KM, KN, KO, KS, KU, KY, LA, LN, LO, LT, LV, MG, MI, MK, ML, MN, MO, MR, MS, MT, MY, NA,
    NE, NL, NO, OC, OM, OR, PA, PL, PS, PT, QU, RM, RN, RO, RU, RW, SA, SD, SG, SH, SI, SK, SL, SM, SN, SO, SQ, SR,
    SS, ST, SU, SV, SW, TA, TE, TG, TH, TI, TK, TL, TN, TO, TR, TS, TT, TW, UG, UK, UR, UZ, VI, VO, WO, XH, YI, YO,
    ZA, ZH, ZU, PT_BR, PT_PT, EN_US, EN_GB, EN_AU, FR_CA, ZH_HANS, ZH_HANT,
    // clang-format on
};

/// Also the name of the language's translation file.
std::string NameOf(LanguageCode code);

/// What the device calls its language, such as "English" or "ChineseSimplified"; "Unknown" for most others.
std::string SystemLanguageName();

/// Each gives N for what it does not know.
namespace LanguageCodeParser {

/// "pt_br", in either case.
LanguageCode ParseLanguageCodeString(std::string_view text);

/// A system language's exact name.
LanguageCode ParseLanguageNameString(std::string_view name);

} // namespace LanguageCodeParser

/// The system language, refined by the locale's country where that names a variant.
LanguageCode DetectLanguage();

/// The language, the same without its locale, then English, each once.
std::vector<LanguageCode> CreatePriorityList(LanguageCode desired);

} // namespace fizzmere::content
