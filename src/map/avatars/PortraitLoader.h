#pragma once

#include "map/avatars/UserImages.h"

// Loads the portraits of players into the widgets that show them.

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::map {

/// Whose portrait is wanted. What is unknown is blank.
struct UserData
{
    std::string deviceId{};
    std::string accountType{};
    std::string userId{};
};

/// Asks for the picture of a user's external account or, without one, for the stock portrait of their device.
class PortraitLoader : public Object
{
public:
    PortraitLoader(Ref<IUserImagesUpdater> userImagesUpdater, Ref<runtime::ISystemInfo> systemInfo);

    /// Ignores a widget that is gone.
    void UpdatePortrait(const Weak<IUserImageWidget>& widget, const UserData& user);
    void UpdatePortraitExternalAccount(const Weak<IUserImageWidget>& widget, const std::string& accountType,
                                       const std::string& userId);

    /// A blank id stands for this device.
    void UpdatePortraitDevice(const Weak<IUserImageWidget>& widget, const std::string& deviceId);
    void CancelPortraitUpdate(const Weak<IUserImageWidget>& widget);

private:
    Ref<IUserImagesUpdater> userImagesUpdater;
    Ref<runtime::ISystemInfo> systemInfo;
};

} // namespace fizzmere::map
