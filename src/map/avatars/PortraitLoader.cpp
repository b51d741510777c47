/*
 * Turns what is known about a player into one request to the images updater. A full external
 * account goes out under its own type and id; anything less goes to the default provider with a
 * device id, so a widget still gets a picture.
 */
#include "map/avatars/PortraitLoader.h"

#include "core/text/Text.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::map {

PortraitLoader::PortraitLoader(Ref<IUserImagesUpdater> userImagesUpdater, Ref<runtime::ISystemInfo> systemInfo)
    : userImagesUpdater(std::move(userImagesUpdater)), systemInfo(std::move(systemInfo))
{}

void PortraitLoader::UpdatePortrait(const Weak<IUserImageWidget>& widget, const UserData& user)
{
    if (!widget || !widget->Transform())
        return;
    // Both parts are needed to name an account: a type with a blank id falls back to the device.
    if (IsBlank(user.accountType) || IsBlank(user.userId))
        UpdatePortraitDevice(widget, user.deviceId);
    else
        UpdatePortraitExternalAccount(widget, user.accountType, user.userId);
}

void PortraitLoader::UpdatePortraitExternalAccount(const Weak<IUserImageWidget>& widget, const std::string& accountType,
                                                   const std::string& userId)
{
    userImagesUpdater->UpdateUserImageWidget({accountType, userId}, widget);
}

void PortraitLoader::UpdatePortraitDevice(const Weak<IUserImageWidget>& widget, const std::string& deviceId)
{
    // The default provider seeds its choice from this id, so one device keeps one portrait.
    userImagesUpdater->UpdateUserImageWidget(
        {DefaultUserImageProvider::ID, IsBlank(deviceId) ? systemInfo->GetDeviceId() : deviceId}, widget);
}

void PortraitLoader::CancelPortraitUpdate(const Weak<IUserImageWidget>& widget)
{
    userImagesUpdater->NotifyUserImageWidgetRemoved(widget);
}

} // namespace fizzmere::map
