/*
 * Keeps one flag in the player preferences, which the sign-in reads before showing the information
 * view and sets afterwards.
 */
#include "accounts/authentication_views/PersistedAuthenticationInfo.h"

#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::accounts {

namespace {

constexpr std::string_view InfoViewWasShownKey = "AuthenticationInfoViewWasShown";

} // namespace

bool PersistedAuthenticationInfo::InfoViewHasBeenShown() const
{
    // A missing entry reads as false, meaning not yet shown.
    return runtime::VelmoraPlayerPrefs::GetBool(InfoViewWasShownKey, false);
}

void PersistedAuthenticationInfo::SetInfoViewAsShown()
{
    runtime::VelmoraPlayerPrefs::SetBool(InfoViewWasShownKey, true);
}

} // namespace fizzmere::accounts
