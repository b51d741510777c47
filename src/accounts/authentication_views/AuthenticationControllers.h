#pragma once

#include "accounts/authentication_views/AuthenticationResult.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <vector>

// The controllers behind the sign-in, sign-out, switch and information views of the account screen.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::accounts {

class IAccount;
class IAssetModel;
class IAuthenticationViewFactory;
class IExternalAccountRepository;

using AuthenticationResultHolder = Ref<EnumeratorResult<AuthenticationResult>>;

// Each flow first stores a failure of its kind with no account type, so a flow that the player leaves reports that.
// Every flow closes what it has shown, also when its fiber is terminated.

class IAuthenticationController : public virtual Object
{
public:
    /// The switch in detached mode, the sign-out for a signed-in player, the sign-in otherwise.
    virtual Routine AuthenticateBasedOnLoginState(AuthenticationResultHolder result) = 0;
};

class ILoginViewController : public virtual Object
{
public:
    /// The info button, with the types that the sign-in offers.
    Event<const std::vector<std::string>&> InfoViewSelected;

    virtual Routine Login(AuthenticationResultHolder result) = 0;
};

class ILogoutViewController : public virtual Object
{
public:
    virtual Routine Logout(AuthenticationResultHolder result) = 0;
};

class ISwitchViewController : public virtual Object
{
public:
    /// Without an external user it ends at once and leaves the result as it is.
    virtual Routine ShowView(AuthenticationResultHolder result) = 0;
};

class IInfoViewController : public virtual Object
{
public:
    Event<> Closed;

    virtual Routine Show(std::vector<std::string> accountTypes) = 0;
};

class IAuthenticationResultViewController : public virtual Object
{
public:
    virtual Routine Show(AuthenticationResult result) = 0;
};

/// The account that the player chose belongs to another user already.
class IAlreadyLoggedInToThisAccountTypeFlow : public virtual Object
{
public:
    struct Result
    {
        bool acceptClicked = false;
    };

    virtual Routine Run(std::string accountType, Ref<EnumeratorResult<Result>> result) = 0;
};

class IAlreadyLoggedInToThisAccountTypeViewController : public virtual Object
{
public:
    Event<> AcceptClickedEvent;

    virtual void ShowView(std::string accountType) = 0;
    virtual Routine WaitForViewToClose() = 0;
    virtual void CloseView() = 0;
};

class IAlreadyLoggedInToThisAccountTypeViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IAlreadyLoggedInToThisAccountTypeViewController> Create() = 0;
};

class IValidExternalAccountTypesGetter : public virtual Object
{
public:
    /// The registered types, in order, that this platform supports and the configuration enables.
    virtual std::vector<std::string> Get() const = 0;
};

class IPersistedAuthenticationInfo : public virtual Object
{
public:
    virtual bool InfoViewHasBeenShown() const = 0;

    /// For good.
    virtual void SetInfoViewAsShown() = 0;
};

/// Whether a switch of account is in progress.
class IPlatformAuthenticationViewsSwitchFlowState : public virtual Object
{
public:
    bool IsRunning = false;
};

/// Every call makes a new controller, for one flow.
class IAuthenticationControllerFactory : public virtual Object
{
public:
    virtual Ref<IAuthenticationController> CreateAuthenticationController() = 0;
    virtual Ref<ILoginViewController> CreateLoginViewController() = 0;
    virtual Ref<ILogoutViewController> CreateLogoutViewController() = 0;
    virtual Ref<IInfoViewController> CreateInfoViewController() = 0;
    virtual Ref<IAuthenticationResultViewController> CreateAuthenticationResultViewController() = 0;
    virtual Ref<ISwitchViewController> CreateSwitchViewController() = 0;
};

/// Publishes the IAuthenticationControllerFactory and the IPlatformAuthenticationViewsSwitchFlowState.
foundation::SystemBuilder PlatformAuthenticationSystemBuilder();

} // namespace fizzmere::accounts
