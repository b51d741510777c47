/*
 * Gathers the attribution identifiers in one place, as static members of a struct that needs no
 * instance. The app token and the secret parts are functions that return a new string, while the
 * event tokens are compile-time constants.
 */
#pragma once

#include "engine/settings/Settings.h"

#include <string>

namespace fizzmere::game {

/// The attribution partner's app token, app secret and event tokens. The secret belongs to a deployment, so it is a
/// set of settings of the same names, empty unless they are set.
struct AdjustEventConstants
{
    static std::string ADJUST_IO_APP_TOKEN() { return "fzm2k7q9d4xw"; }
    // Read at the time of the call, not during static initialization, so the settings need to be
    // ready only when a caller asks. The key repeats the function's name, and the compiler does
    // not check that the two agree.
    static std::string ADJUST_IO_SECRET_ID() { return Settings::Get("ADJUST_IO_SECRET_ID"); }
    static std::string ADJUST_IO_SECRET_PART_1() { return Settings::Get("ADJUST_IO_SECRET_PART_1"); }
    static std::string ADJUST_IO_SECRET_PART_2() { return Settings::Get("ADJUST_IO_SECRET_PART_2"); }
    static std::string ADJUST_IO_SECRET_PART_3() { return Settings::Get("ADJUST_IO_SECRET_PART_3"); }
    static std::string ADJUST_IO_SECRET_PART_4() { return Settings::Get("ADJUST_IO_SECRET_PART_4"); }

    // Views of string literals, which live as long as the program. Turning one into a std::string
    // takes an explicit conversion.
    static constexpr std::string_view ADJUST_IO_USER_REGISTERED_EVENT_TOKEN = "u7reg1";
    static constexpr std::string_view ADJUST_IO_IAP_EVENT_TOKEN = "p4iap2";
    // Only some levels have a token: there is one for 5 and one for 7, but none for 6.
    static constexpr std::string_view ADJUST_IO_LEVEL_3_COMPLETED_EVENT_TOKEN = "l3dn0a";
    static constexpr std::string_view ADJUST_IO_LEVEL_5_COMPLETED_EVENT_TOKEN = "l5dn0b";
    static constexpr std::string_view ADJUST_IO_LEVEL_7_COMPLETED_EVENT_TOKEN = "l7dn0c";
    static constexpr std::string_view ADJUST_IO_LEVEL_10_COMPLETED_EVENT_TOKEN = "l10dnd";
    static constexpr std::string_view ADJUST_IO_LEVEL_20_COMPLETED_EVENT_TOKEN = "l20dne";
    static constexpr std::string_view ADJUST_IO_LEVEL_30_COMPLETED_EVENT_TOKEN = "l30dnf";
    static constexpr std::string_view ADJUST_IO_LEVEL_40_COMPLETED_EVENT_TOKEN = "l40dng";
    static constexpr std::string_view ADJUST_IO_GATE_1_UNLOCKED_EVENT_TOKEN = "g1opn5";
    static constexpr std::string_view ADJUST_IO_COINS_USED_EVENT_TOKEN = "c0use6";
    static constexpr std::string_view ADJUST_IO_MISSION_STARTED_EVENT_TOKEN = "m1sst7";
};

} // namespace fizzmere::game
