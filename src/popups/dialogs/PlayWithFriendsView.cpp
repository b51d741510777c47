/*
 * Runs the sign-in that the dialog's button asks for, as a fiber in the shared pool, and closes
 * the dialog when it ends.
 */
#include "popups/dialogs/PlayWithFriendsView.h"

#include "accounts/account/IAccount.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "foundation/fibers/FiberCtrl.h"

namespace fizzmere::popups {

void PlayWithFriendsView::Describe(TypeBuilder<PlayWithFriendsView>& type)
{
    type.Name("PlayWithFriendsView")
        .Base<UIView>()
        .Method("ButtonFacebookLoginClicked", &PlayWithFriendsView::ButtonFacebookLoginClicked)
        .Method("Dismiss", &PlayWithFriendsView::Dismiss);
}

void PlayWithFriendsView::ButtonFacebookLoginClicked()
{
    FiberCtrl::Pool().Run(DoFacebookLogin(this));
}

// Static, with a weak view: the dialog may be gone before the login returns. The login's result is
// not read.
Routine PlayWithFriendsView::DoFacebookLogin(Weak<PlayWithFriendsView> view)
{
    co_yield foundation::ManagerRepository::Get<accounts::IAccount>()->DoLogin("facebook",
                                                                               New<EnumeratorResult<bool>>());
    if (view)
        view->Close(0);
}

} // namespace fizzmere::popups
