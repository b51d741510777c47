#include "player_state/settings/UserSettingsSystem.h"

#include "accounts/friends/FriendsData.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/settings/PublicUserSettings.h"
#include "player_state/settings/UserSettingsCommands.h"
#include "player_state/settings/UserSettingsManager.h"

namespace fizzmere::player_state {

foundation::SystemBuilder UserSettingsSystemBuilder()
{
    return [](Ref<accounts::IFriendsCache> friends, UserSettingsInitializationData data) {
        // TODO(settings-sync): attach the cloud synchronizer.
        const auto settings = New<UserSettingsManager>(data, friends);
        return foundation::Publish<IUserSettings, IUserSettingsGetterFactory>(
            settings, New<IUserSettingsGetterFactory>(settings));
    };
}

void RegisterUserSettingsTypes(TypeModule& module)
{
    module.AddInterface<IPersistableState>("Velmora.IPersistableState");
    module.Add<PublicUserSettings>("Velmora.PublicUserSettings")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"commonPublic", true})
        .Json("tsp", &PublicUserSettings::totalSecondsPlayed)
        .Json("sp", &PublicUserSettings::sessionsPlayed)
        .Json("vip", &PublicUserSettings::userIsVip);
    module.Add<UserSettingsCommands>();
}

} // namespace fizzmere::player_state
