/*
 * Shows a pending logout notice when its placement runs and starts a new sign-in if the player
 * confirms. The flow takes the notice out of the shared pending state, checks that it still
 * applies, and chooses both the view and the way to sign in by the logout type. The view reports a
 * confirmation through its event and closes itself, while the flow checks it frame by frame until
 * it is gone.
 */
#include "accounts/views/LogoutNotificationViews.h"

#include "accounts/account/IAccount.h"
#include "accounts/account/LogoutNotification.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "ads/placements/Placement.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "ui/text/UILabel.h"

namespace fizzmere::accounts {

namespace {

using enum LogoutNotificationDTO::LogoutType;

class LogoutNotificationFlow : public ads::IPlacementRunnableNoBreak
{
public:
    LogoutNotificationFlow(Ref<ui::IViewPresentation> presentation, Ref<IAccount> account,
                           Ref<ILogoutNotificationPendingState> state,
                           Ref<IAuthenticationControllerFactory> authentication)
        : presentation(std::move(presentation)),
          account(std::move(account)),
          state(std::move(state)),
          authentication(std::move(authentication))
    {}

    std::string ID() const override { return "LogoutNatively"; }

    Routine Run(Ref<ads::PlacementViewMediator>) override
    {
        // Empties the pending state before the checks, so a notice that is then not shown is used
        // up as well and does not return on the next run.
        const std::optional<LogoutNotificationDTO> notice = std::exchange(state->pending, std::nullopt);
        // A player who has signed in again since has nothing to be told, and could not sign in once more.
        if (!notice || account->IsUserLoggedIn() || std::exchange(hasAlreadySeen, true))
            co_return;

        const auto confirmed = New<EnumeratorResult<bool>>();
        co_yield Ask(*notice, confirmed);
        if (!confirmed->value)
            co_return;
        // A native logout goes straight back to the provider named in the notice, while the other
        // type lets the player choose in the login view. Neither login's result is read.
        if (notice->logoutType == Natively)
            co_yield account->DoLogin(notice->accountType, New<EnumeratorResult<bool>>());
        else if (notice->logoutType == FromGws)
            co_yield authentication->CreateLoginViewController()->Login(New<EnumeratorResult<AuthenticationResult>>());
    }

private:
    Routine Ask(LogoutNotificationDTO notice, Ref<EnumeratorResult<bool>> confirmed)
    {
        // Native logouts get their own template; any other type gets the second one.
        const Weak<LogoutNotificationView> view = Instantiate(Resources::Require<LogoutNotificationView>(
            notice.logoutType == Natively ? "PlatformAuthentication/LogoutNativelyNotificationView"
                                          : "PlatformAuthentication/LogoutFromGWSNotificationView"));
        // Text and subscription are set before the view is shown, so it does not appear unfilled
        // and no confirmation is missed.
        view->Initialize(notice.accountType);
        view->ConfirmClickedEvent.Subscribe([confirmed] { confirmed->value = true; });
        presentation->ShowView(view);
        // The buttons close the view themselves; this handler covers a flow that is terminated
        // while the view is still up.
        co_yield Fiber::OnTerminate{[this, view] { presentation->CloseAndDestroyView(view); }};

        // The weak reference is tested first because the view may already be destroyed, which
        // counts as closed.
        while (view && !view->IsClosing())
            co_yield NextFrame;
    }

    Ref<ui::IViewPresentation> presentation;
    Ref<IAccount> account;
    Ref<ILogoutNotificationPendingState> state;
    Ref<IAuthenticationControllerFactory> authentication;
    // Tested last in Run's chain of conditions, so a run without a notice, or with a player who is
    // signed in, does not use up the one showing. It lasts between runs because a single flow
    // object is registered.
    bool hasAlreadySeen = false;
};

} // namespace

void LogoutNotificationView::OnConfirm()
{
    // Raised before closing, so the answer is stored by the time the waiting flow sees the view
    // close.
    ConfirmClickedEvent.Raise();
    Close(0);
}

void LogoutNotificationView::Describe(TypeBuilder<LogoutNotificationView>& type)
{
    type.Name("LogoutNotificationView")
        .Base<UIView>()
        .Method("OnConfirm", &LogoutNotificationView::OnConfirm)
        .Method("OnDismiss", &LogoutNotificationView::OnDismiss);
}

void LogoutFromGWSNotificationView::Initialize(const std::string& accountType)
{
    // Translated first and filled in afterwards: the lookup needs the text with its {0}, not one
    // with a provider's name in it.
    description->SetText(Format(L::Get("You have switched to a different provider in another device, you have been "
                                       "signed out from {0}.\n\n Do you want to sign-in into a different provider?"),
                                ProviderDisplayName(accountType)));
}

foundation::SystemBuilder PlatformAuthenticationViewsClientSystemComposer()
{
    return [](Ref<ui::IViewPresentation> presentation, Ref<IAccount> account,
              Ref<ads::IPlacementRunnableRegistry> placements, Ref<ILogoutNotificationPendingState> state,
              Ref<IAuthenticationControllerFactory> authentication) {
        placements->RegisterRunnable(New<LogoutNotificationFlow>(presentation, account, state, authentication));
    };
}

} // namespace fizzmere::accounts
