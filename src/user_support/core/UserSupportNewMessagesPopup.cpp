/*
 * Shows new support messages as one step in the map's popup flow. The builder registers the popup
 * with the manager, and TryShowPopup later adds a routine that opens the view and lasts until it
 * closes.
 */
#include "user_support/core/UserSupportNewMessagesPopup.h"

#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "user_support/ui/PopupViewController.h"
#include "user_support/ui/UserSupportDisplayers.h"

namespace fizzmere::user_support {

UserSupportNewMessagesPopup::UserSupportNewMessagesPopup(Ref<IUserSupportDisplayers> userSupportDisplayers)
    : userSupportDisplayers(std::move(userSupportDisplayers))
{}

void UserSupportNewMessagesPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    popupFlow.AddPopup(ShowPopup());
}

Routine UserSupportNewMessagesPopup::ShowPopup()
{
    userSupportDisplayers->ShowView<PopupViewController>();
    // Checked right after ShowView, so when no view appeared the routine ends without waiting a
    // frame.
    while (userSupportDisplayers->IsViewShowing<PopupViewController>())
        co_yield NextFrame;
}

foundation::SystemBuilder UserSupportForMapPopupsSystemBuilder()
{
    return [](Ref<IUserSupportDisplayers> userSupportDisplayers, Ref<map::IMapPopupManager> mapPopupManager) {
        // This registration is the builder's real work; the system published below carries no
        // state.
        mapPopupManager->RegisterPopupObject(New<UserSupportNewMessagesPopup>(userSupportDisplayers));
        return foundation::Publish<UserSupportForMapPopupsSystem>(New<UserSupportForMapPopupsSystem>());
    };
}

void RegisterNewMessagesPopupTypes(TypeModule& module)
{
    // This name must keep matching the popup configuration, or the popup loses its entry there.
    module.Add<UserSupportNewMessagesPopup>("UserSupportNewMessagesPopup");
    module.Add<UserSupportForMapPopupsSystem>("UserSupportForMapPopupsSystem");
}

} // namespace fizzmere::user_support
