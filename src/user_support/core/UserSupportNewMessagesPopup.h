#pragma once

#include "foundation/boot/SystemBuilder.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::user_support {

class IUserSupportDisplayers;

/// Offers new support messages when the map runs its popups. Its class name finds its entry in the popup
/// configuration.
class UserSupportNewMessagesPopup : public map::IMapPopup
{
public:
    explicit UserSupportNewMessagesPopup(Ref<IUserSupportDisplayers> userSupportDisplayers);

    /// Always adds the routine: the popup's controller decides whether anything shows.
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Routine ShowPopup();

    Ref<IUserSupportDisplayers> userSupportDisplayers;
};

/// What the map-popups builder publishes; it holds nothing.
class UserSupportForMapPopupsSystem : public virtual Object
{};

/// Registers the new-messages popup with the map's popups.
foundation::SystemBuilder UserSupportForMapPopupsSystemBuilder();

void RegisterNewMessagesPopupTypes(TypeModule& module);

} // namespace fizzmere::user_support
