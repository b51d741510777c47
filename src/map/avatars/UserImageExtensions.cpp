/*
 * Gathers the current player's device and external account and passes them, or an identity given
 * by the caller, to one shared PortraitLoader. Loading and cancelling go through the same loader
 * and thus the same updater, which is how OnDestroy finds the request that SetUser started.
 */
#include "map/avatars/UserImageExtensions.h"

#include "accounts/account/IAccount.h"
#include "foundation/boot/ManagerRepository.h"
#include "map/avatars/PortraitLoader.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::map {

namespace {

/// Made on first use, once the boot has registered the updater.
PortraitLoader& SharedPortraitLoader()
{
    // The Ref is allocated and kept for the life of the process, so no destructor runs for it at
    // exit. The updater is looked up just once, here.
    static auto& loader = *new Ref<PortraitLoader>(
        New<PortraitLoader>(foundation::ManagerRepository::Get<IUserImagesUpdater>(), New<runtime::SystemInfo>()));
    return *loader;
}

} // namespace

void UserImageExtensions::SetCurrentUser(const Weak<IUserImageWidget>& widget)
{
    const auto account = foundation::ManagerRepository::Get<accounts::IAccount>();
    const std::optional<accounts::CloudDevice> device = account->GetCloudDevice();
    // A missing device becomes a blank id, which the loader replaces with this device's own.
    const std::string deviceId = device ? device->cloudId : std::string();
    if (const std::optional<accounts::ExternalUser> user = account->GetExternalUser())
        SetUser(widget, deviceId, user->accountType, user->id);
    else
        SetUser(widget, deviceId, {}, {});
}

void UserImageExtensions::SetUser(const Weak<IUserImageWidget>& widget, const std::string& deviceId,
                                  const std::string& accountType, const std::string& userId)
{
    SharedPortraitLoader().UpdatePortrait(widget, {.deviceId = deviceId, .accountType = accountType, .userId = userId});
}

void UserImageExtensions::OnDestroy(const Weak<IUserImageWidget>& widget)
{
    SharedPortraitLoader().CancelPortraitUpdate(widget);
}

} // namespace fizzmere::map
