#include "accounts/authentication_views/AuthenticationControllers.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::accounts {

namespace {

constexpr std::string_view InfoViewWasShownKey = "AuthenticationInfoViewWasShown";

/// Closes a view that a flow has shown, however the flow is left.
Fiber::OnExit CloseOnExit(Ref<ui::IViewPresentation> presentation, Weak<ui::UIView> view)
{
    return {[presentation, view] { presentation->CloseAndDestroyView(view); }};
}

/// A flag that a view's event sets; it outlives the routine that waits for it.
using Flag = Ref<EnumeratorResult<bool>>;

Flag NewFlag()
{
    return New<EnumeratorResult<bool>>(false);
}

bool IsGone(const Weak<ui::UIView>& view)
{
    return !view || view->IsClosing();
}

/// Until the view's close button is pressed, or the view goes.
template <class View>
Routine WaitForClose(Weak<View> view)
{
    // A switch of screens closes every view at once, this one too while it is still coming in.
    if (IsGone(view))
        co_return;
    const Flag clicked = NewFlag();
    const EventToken token = view->CloseViewClicked.Subscribe([clicked] { clicked->value = true; });
    co_yield Fiber::OnExit{[view, token] {
        if (view)
            view->CloseViewClicked.Unsubscribe(token);
    }};
    while (!clicked->value && !IsGone(view))
        co_yield NextFrame;
}

class ValidExternalAccountTypesGetter : public IValidExternalAccountTypesGetter
{
public:
    ValidExternalAccountTypesGetter(Ref<IAccount> account, Ref<IExternalAccountRepository> externalAccounts)
        : account(std::move(account)), externalAccounts(std::move(externalAccounts))
    {}

    std::vector<std::string> Get() const override
    {
        std::vector<std::string> types;
        for (const Ref<IExternalAccount>& external : externalAccounts->GetRegisteredAccountTypes())
        {
            std::string type = external->AccountType();
            if (account->IsPlatformSupported(type) && account->IsAccountTypeEnabled(type))
                types.push_back(std::move(type));
        }
        return types;
    }

private:
    Ref<IAccount> account;
    Ref<IExternalAccountRepository> externalAccounts;
};

class InfoViewController : public IInfoViewController
{
public:
    InfoViewController(Ref<IAuthenticationViewFactory> views, Ref<IAssetModel> assets,
                       Ref<ui::IViewPresentation> presentation)
        : views(std::move(views)), assets(std::move(assets)), presentation(std::move(presentation))
    {}

    Routine Show(std::vector<std::string> accountTypes) override
    {
        const Weak<InfoView> view = views->CreateInfoView();
        co_yield CloseOnExit(presentation, view);
        co_yield view->Initialize(std::move(accountTypes), assets);

        co_yield WaitForClose(view);
        presentation->CloseAndDestroyView(view);
        Closed.Raise();
    }

private:
    Ref<IAuthenticationViewFactory> views;
    Ref<IAssetModel> assets;
    Ref<ui::IViewPresentation> presentation;
};

class AuthenticationResultViewController : public IAuthenticationResultViewController
{
public:
    AuthenticationResultViewController(Ref<IAuthenticationViewFactory> views, Ref<ui::IViewPresentation> presentation)
        : views(std::move(views)), presentation(std::move(presentation))
    {}

    Routine Show(AuthenticationResult result) override
    {
        const Weak<AuthenticationResultView> view = views->CreateAuthenticationResultView();
        co_yield CloseOnExit(presentation, view);
        co_yield view->Show(std::move(result));

        co_yield WaitForClose(view);
    }

private:
    Ref<IAuthenticationViewFactory> views;
    Ref<ui::IViewPresentation> presentation;
};

/// What the sign-in, sign-out and switch controllers share.
class FlowController
{
public:
    FlowController(AuthenticationServices services, Weak<IAuthenticationControllerFactory> factory)
        : services(std::move(services)), factory(std::move(factory))
    {}

protected:
    AuthenticationServices services;

    /// It makes the controllers, so it outlives them.
    Weak<IAuthenticationControllerFactory> factory;
};

class LoginViewController : public ILoginViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine Login(AuthenticationResultHolder result) override
    {
        result->value = {AuthenticationType::Login, false, ""};
        accountTypes = services.validTypes->Get();
        if (!services.persistedInfo->InfoViewHasBeenShown())
        {
            co_yield factory->CreateInfoViewController()->Show(accountTypes);
            services.persistedInfo->SetInfoViewAsShown();
        }

        const Weak<ILoginView> view = services.views->CreateLoginView();
        const Weak<ui::UIView> shown = view->View();
        services.presentation->ShowView(shown);
        co_yield CloseOnExit(services.presentation, shown);
        co_yield view->Initialize(accountTypes);

        const auto chosen = New<EnumeratorResult<std::optional<std::string>>>();
        const Flag closeClicked = NewFlag();
        view->ExternalAccountTypeLoginClicked.Subscribe(this,
                                                        [chosen](const std::string& type) { chosen->value = type; });
        view->CloseViewClicked.Subscribe(this, [closeClicked] { closeClicked->value = true; });
        view->InfoButtonClicked.Subscribe(this, [this] { InfoViewSelected.Raise(accountTypes); });
        view->ReadyForInput();
        while (!chosen->value && !closeClicked->value && !IsGone(shown))
            co_yield NextFrame;
        Unsubscribe(view);
        if (!chosen->value)
            co_return;

        const std::string type = *chosen->value;
        const auto loggedIn = New<EnumeratorResult<bool>>();
        co_yield services.account->DoLogin(type, loggedIn);
        result->value = {AuthenticationType::Login, loggedIn->value, type};
        co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
        if (view)
            co_yield view->AnimateResult(result->value);
    }

private:
    void Unsubscribe(const Weak<ILoginView>& view)
    {
        if (!view)
            return;
        view->ExternalAccountTypeLoginClicked.UnsubscribeAll(this);
        view->CloseViewClicked.UnsubscribeAll(this);
        view->InfoButtonClicked.UnsubscribeAll(this);
    }

    std::vector<std::string> accountTypes;
};

class LogoutViewController : public ILogoutViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine Logout(AuthenticationResultHolder result) override
    {
        result->value = {AuthenticationType::Logout, false, ""};
        const std::optional<std::string> type = SignedInType();
        if (!type)
            co_return;

        const Weak<LogoutView> view = services.views->CreateLogoutView();
        co_yield CloseOnExit(services.presentation, view);
        co_yield view->Initialize(*type);

        const Flag closeClicked = NewFlag();
        const Flag logoutClicked = NewFlag();
        view->CloseViewClicked.Subscribe(this, [closeClicked] { closeClicked->value = true; });
        view->LogoutClicked.Subscribe(this, [logoutClicked] { logoutClicked->value = true; });
        view->ReadyForInput();
        while (!closeClicked->value && !logoutClicked->value && !IsGone(view))
            co_yield NextFrame;
        if (view)
        {
            view->CloseViewClicked.UnsubscribeAll(this);
            view->LogoutClicked.UnsubscribeAll(this);
        }
        if (!logoutClicked->value)
            co_return;

        const auto loggedOut = New<EnumeratorResult<bool>>();
        co_yield services.account->DoLogout(loggedOut);
        result->value = {AuthenticationType::Logout, loggedOut->value, *type};
        if (loggedOut->value)
            co_yield services.account->SynchronizeProfile(New<EnumeratorResult<Profile>>());
        co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
        if (view)
            co_yield view->AnimateResult(result->value);
    }

private:
    std::optional<std::string> SignedInType() const
    {
        for (const Ref<IExternalAccount>& external : services.externalAccounts->GetRegisteredAccountTypes())
            if (services.account->IsLoggedInToPlatform(external->AccountType()))
                return external->AccountType();
        return std::nullopt;
    }
};

class SwitchViewController : public ISwitchViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine ShowView(AuthenticationResultHolder result) override
    {
        const std::optional<ExternalUser> user = services.account->GetExternalUser();
        if (!user)
            co_return;

        const Ref<IPlatformAuthenticationViewsSwitchFlowState> state = services.switchFlowState;
        state->IsRunning = true;
        result->value = {AuthenticationType::Switch, false, ""};
        const std::vector<std::string> accountTypes = services.validTypes->Get();

        const Weak<ISwitchView> view = services.views->CreateSwitchView();
        const Weak<ui::UIView> shown = view->View();
        services.presentation->ShowView(shown);
        const Ref<ui::IViewPresentation> presentation = services.presentation;
        co_yield Fiber::OnExit{[presentation, shown, state] {
            presentation->CloseAndDestroyView(shown);
            state->IsRunning = false;
        }};
        co_yield view->Initialize({accountTypes, user->accountType});

        const auto chosen = New<EnumeratorResult<std::optional<std::string>>>();
        const Flag done = NewFlag();
        view->ExternalAccountTypeLoginClicked.Subscribe(this, [chosen, done](const std::string& type) {
            chosen->value = type;
            done->value = true;
        });
        view->CloseViewClicked.Subscribe(this, [done] { done->value = true; });
        while (!done->value && !IsGone(shown))
            co_yield NextFrame;
        if (view)
        {
            view->ExternalAccountTypeLoginClicked.UnsubscribeAll(this);
            view->CloseViewClicked.UnsubscribeAll(this);
        }
        if (!chosen->value)
            co_return;

        const std::string type = *chosen->value;
        const auto migrated = New<EnumeratorResult<MigrateResult>>();
        co_yield services.account->DoMigrateAccount(type, migrated);
        result->value = {AuthenticationType::Switch, migrated->value == MigrateResult::Success, type};
        if (migrated->value == MigrateResult::AlreadyLoggedInToThisAccountType)
        {
            const auto answer = New<EnumeratorResult<IAlreadyLoggedInToThisAccountTypeFlow::Result>>();
            co_yield services.alreadyLoggedInFlow->Run(type, answer);
            presentation->CloseAndDestroyView(shown);
            if (answer->value.acceptClicked)
                co_yield ShowView(result);
            co_return;
        }
        co_yield factory->CreateAuthenticationResultViewController()->Show(result->value);
    }
};

class AlreadyLoggedInToThisAccountTypeViewController : public IAlreadyLoggedInToThisAccountTypeViewController
{
public:
    AlreadyLoggedInToThisAccountTypeViewController(Ref<ui::IViewPresentation> presentation, Ref<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets))
    {}

    void ShowView(std::string accountType) override
    {
        view = assets->CreateAlreadyLoggedInToThisAccountTypeView();
        view->Initialize({std::move(accountType)});
        shown = view->View();
        presentation->ShowView(shown);
        view->CloseClickedEvent.Subscribe(this, [this] { isClosed = true; });
        view->AcceptClickedEvent.Subscribe(this, [this] {
            AcceptClickedEvent.Raise();
            isClosed = true;
        });
    }

    Routine WaitForViewToClose() override
    {
        while (!isClosed && !IsGone(shown))
            co_yield NextFrame;
    }

    void CloseView() override { presentation->CloseAndDestroyView(shown); }

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IAssetModel> assets;
    Weak<IAlreadyLoggedInToThisAccountTypeView> view;
    Weak<ui::UIView> shown;
    bool isClosed = false;
};

class AlreadyLoggedInToThisAccountTypeViewControllerFactory
    : public IAlreadyLoggedInToThisAccountTypeViewControllerFactory
{
public:
    AlreadyLoggedInToThisAccountTypeViewControllerFactory(Ref<ui::IViewPresentation> presentation,
                                                          Ref<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets))
    {}

    Ref<IAlreadyLoggedInToThisAccountTypeViewController> Create() override
    {
        return New<AlreadyLoggedInToThisAccountTypeViewController>(presentation, assets);
    }

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IAssetModel> assets;
};

class AlreadyLoggedInToThisAccountTypeFlow : public IAlreadyLoggedInToThisAccountTypeFlow
{
public:
    explicit AlreadyLoggedInToThisAccountTypeFlow(Ref<IAlreadyLoggedInToThisAccountTypeViewControllerFactory> factory)
        : factory(std::move(factory))
    {}

    Routine Run(std::string accountType, Ref<EnumeratorResult<Result>> result) override
    {
        result->value = {};
        const Ref<IAlreadyLoggedInToThisAccountTypeViewController> controller = factory->Create();
        controller->ShowView(std::move(accountType));
        controller->AcceptClickedEvent.Subscribe(this, [result] { result->value.acceptClicked = true; });
        co_yield Fiber::OnExit{[controller] { controller->CloseView(); }};
        co_yield controller->WaitForViewToClose();
    }

private:
    Ref<IAlreadyLoggedInToThisAccountTypeViewControllerFactory> factory;
};

class AuthenticationController : public IAuthenticationController
{
public:
    AuthenticationController(Ref<IAccount> account, Ref<IAuthenticationControllerFactory> factory)
        : account(std::move(account)), factory(std::move(factory))
    {}

    Routine AuthenticateBasedOnLoginState(AuthenticationResultHolder result) override
    {
        if (account->IsInDetachedMode())
            co_yield factory->CreateSwitchViewController()->ShowView(result);
        else if (account->IsUserLoggedIn())
            co_yield factory->CreateLogoutViewController()->Logout(result);
        else
        {
            const Ref<ILoginViewController> login = factory->CreateLoginViewController();
            login->InfoViewSelected.Subscribe(this, [this](const std::vector<std::string>& types) { ShowInfo(types); });
            co_yield login->Login(result);
        }
    }

private:
    /// Beside the sign-in, on a fiber of its own that outlives it.
    void ShowInfo(const std::vector<std::string>& accountTypes)
    {
        if (!infoFiber->IsTerminated())
            return;
        infoFiber->Start(factory->CreateInfoViewController()->Show(accountTypes));
    }

    Ref<IAccount> account;
    Ref<IAuthenticationControllerFactory> factory;
    Ref<Fiber> infoFiber = New<Fiber>();
};

} // namespace

Ref<IAuthenticationController> AuthenticationControllerFactory::CreateAuthenticationController()
{
    return New<AuthenticationController>(services.account, Ref<IAuthenticationControllerFactory>(this));
}

Ref<ILoginViewController> AuthenticationControllerFactory::CreateLoginViewController()
{
    return New<LoginViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

Ref<ILogoutViewController> AuthenticationControllerFactory::CreateLogoutViewController()
{
    return New<LogoutViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

Ref<IInfoViewController> AuthenticationControllerFactory::CreateInfoViewController()
{
    return New<InfoViewController>(services.views, services.assets, services.presentation);
}

Ref<IAuthenticationResultViewController> AuthenticationControllerFactory::CreateAuthenticationResultViewController()
{
    return New<AuthenticationResultViewController>(services.views, services.presentation);
}

Ref<ISwitchViewController> AuthenticationControllerFactory::CreateSwitchViewController()
{
    return New<SwitchViewController>(services, Weak<IAuthenticationControllerFactory>(this));
}

bool PersistedAuthenticationInfo::InfoViewHasBeenShown() const
{
    return runtime::VelmoraPlayerPrefs::GetBool(InfoViewWasShownKey, false);
}

void PersistedAuthenticationInfo::SetInfoViewAsShown()
{
    runtime::VelmoraPlayerPrefs::SetBool(InfoViewWasShownKey, true);
}

foundation::SystemBuilder PlatformAuthenticationSystemBuilder()
{
    return [](Ref<IAccount> account, Ref<IExternalAccountRepository> externalAccounts, Ref<ui::UIViewManager> views,
              Ref<ui::IViewPresentation> presentation) {
        const Ref<IAssetModel> assets = New<AssetModel>();
        const auto state = New<IPlatformAuthenticationViewsSwitchFlowState>();
        const auto factory = New<AuthenticationControllerFactory>(AuthenticationServices{
            .account = account,
            .externalAccounts = externalAccounts,
            .views = New<AuthenticationViewFactory>(assets, views),
            .assets = assets,
            .presentation = presentation,
            .persistedInfo = New<PersistedAuthenticationInfo>(),
            .validTypes = New<ValidExternalAccountTypesGetter>(account, externalAccounts),
            .alreadyLoggedInFlow = New<AlreadyLoggedInToThisAccountTypeFlow>(
                New<AlreadyLoggedInToThisAccountTypeViewControllerFactory>(presentation, assets)),
            .switchFlowState = state,
        });
        return foundation::Publish<IAuthenticationControllerFactory, IPlatformAuthenticationViewsSwitchFlowState>(
            factory, state);
    };
}

} // namespace fizzmere::accounts
