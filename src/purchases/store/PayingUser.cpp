/*
 * Reads and writes the paying-user flag in the user settings and decides how copies of it merge.
 */
#include "purchases/store/PayingUser.h"

#include "core/types/TypeRegistry.h"
#include "player_state/settings/IUserSettings.h"

namespace fizzmere::purchases::iap {

void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState* last)
{
    // True wins from any side, so the order of merging does not matter: false here, false in
    // newest and true in last gives true. There may be no last copy.
    isPayingUser = isPayingUser || newest.isPayingUser || (last && last->isPayingUser);
}

bool User::IsPayingUser() const
{
    return userSettings->GetSettings<PersistableState>()->isPayingUser;
}

void User::MarkAsPayingUser()
{
    SetPayingUser(true);
}

void User::MarkAsNotPayingUser()
{
    SetPayingUser(false);
}

void User::SetPayingUser(bool value)
{
    // The flag is changed in place in the settings part, so the save has to follow it.
    userSettings->GetSettings<PersistableState>()->isPayingUser = value;
    userSettings->SaveLocalSettings();
}

void RegisterPayingUserTypes(TypeModule& module)
{
    module.Add<PersistableState>("VelmoraModules.InAppPurchase.Data.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"iap", false})
        .Json("pu", &PersistableState::isPayingUser, player_state::CategoryAttribute{"Misc"},
              player_state::VisibilityAttribute{player_state::VisibilityState::Always});
}

} // namespace fizzmere::purchases::iap
