#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

// Remembers whether the player has seen the sign-in's information view.

namespace fizzmere::accounts {

/// "AuthenticationInfoViewWasShown" in the player preferences.
class PersistedAuthenticationInfo : public IPersistedAuthenticationInfo
{
public:
    bool InfoViewHasBeenShown() const override;
    void SetInfoViewAsShown() override;
};

} // namespace fizzmere::accounts
