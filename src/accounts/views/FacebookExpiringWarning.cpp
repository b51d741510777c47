/*
 * Shows a warning view when a placement runs and every registered condition agrees, and opens the
 * account switch if the player asks for it. The composer builds one condition composite that the
 * runnable keeps, while each placement run creates a new flow that asks the conditions and waits
 * for the view. The view's buttons set a flag that ends its Initialize routine and raise events
 * that write the answer into a shared result. The flow reads that result only after the view's
 * routine has ended.
 */
#include "accounts/views/FacebookExpiringWarning.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "ads/placements/Placement.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/assets/TypeQuery.h"

#include <algorithm>

namespace fizzmere::accounts {

namespace {

// Asks only whether the account is in detached mode; no provider is looked up here, whatever the
// class name suggests.
class IsLoggedIntoFacebookShouldRunCondition : public IShouldRunCondition
{
public:
    explicit IsLoggedIntoFacebookShouldRunCondition(Ref<IAccount> account) : account(std::move(account)) {}

    bool ShouldRun() override { return account->IsInDetachedMode(); }

private:
    Ref<IAccount> account;
};

class MainViewController : public Object
{
public:
    explicit MainViewController(Ref<ui::IViewPresentation> presentation) : presentation(std::move(presentation)) {}

    /// True when the player chose to change the account.
    Routine Run(Ref<EnumeratorResult<bool>> changeAccount)
    {
        const Weak<FacebookExpiringWarningView> view =
            runtime::TypeQuery::FindImplementationOfTypeOnAsset<FacebookExpiringWarningView>(
                Instantiate(Resources::Require<SceneObject>("Views/FacebookExpiringWarningView")));
        presentation->ShowView(view);
        // The exit handler holds its own reference to the presentation instead of capturing this,
        // so closing the view does not depend on the controller.
        const Ref<ui::IViewPresentation> shownBy = presentation;
        co_yield Fiber::OnExit{[shownBy, view] { shownBy->CloseAndDestroyView(view); }};

        // Both handlers must be in place before Initialize is awaited, since it ends only after a
        // click or a closing and a later subscription would miss the click.
        view->ChangeAccountClickedEvent.Subscribe(this, [changeAccount] { changeAccount->value = true; });
        view->CloseClickedEvent.Subscribe(this, [changeAccount] { changeAccount->value = false; });
        co_yield view->Initialize();
    }

private:
    Ref<ui::IViewPresentation> presentation;
};

class ViewControllerFlow : public Object
{
public:
    ViewControllerFlow(Ref<ui::IViewPresentation> presentation, Ref<IShouldRunCondition> condition,
                       Ref<IAuthenticationControllerFactory> authentication)
        : presentation(std::move(presentation)),
          condition(std::move(condition)),
          authentication(std::move(authentication))
    {}

    Routine Run(Ref<EnumeratorResult<bool>> breakFlow)
    {
        // Asking is not free of effects: a condition may change its state when asked, so ask once
        // per run of the flow.
        if (!condition->ShouldRun())
            co_return;
        // Set before the view appears and whichever button is pressed; when the conditions say no,
        // the caller's value stays untouched.
        breakFlow->value = true;

        const auto changeAccount = New<EnumeratorResult<bool>>();
        co_yield New<MainViewController>(presentation)->Run(changeAccount);
        // Reached after the warning's routine has ended. The result of the switch is created only
        // to satisfy the call and is not read.
        if (changeAccount->value)
            co_yield authentication->CreateSwitchViewController()->ShowView(
                New<EnumeratorResult<AuthenticationResult>>());
    }

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IShouldRunCondition> condition;
    Ref<IAuthenticationControllerFactory> authentication;
};

class FacebookExpiringWarningRunnable : public ads::IPlacementRunnableCanBreak
{
public:
    FacebookExpiringWarningRunnable(Ref<ui::IViewPresentation> presentation, Ref<IShouldRunCondition> condition,
                                    Ref<IAuthenticationControllerFactory> authentication)
        : presentation(std::move(presentation)),
          condition(std::move(condition)),
          authentication(std::move(authentication))
    {}

    std::string ID() const override { return "FacebookExpiringWarning"; }

    Routine Run(Ref<ads::PlacementViewMediator>, Ref<EnumeratorResult<bool>> breakFlow) override
    {
        co_yield New<ViewControllerFlow>(presentation, condition, authentication)->Run(breakFlow);
    }

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IShouldRunCondition> condition;
    Ref<IAuthenticationControllerFactory> authentication;
};

} // namespace

bool ShouldRunConditionComposite::ShouldRun()
{
    // Stops at the first no, so later conditions are not asked and keep their state. With no
    // conditions registered the answer is yes.
    return std::ranges::all_of(shouldRunConditions,
                               [](const Ref<IShouldRunCondition>& each) { return each->ShouldRun(); });
}

void ShouldRunConditionComposite::RegisterCondition(Ref<IShouldRunCondition> condition)
{
    // A duplicate is dropped silently, and the first registration keeps its place in the order.
    if (std::ranges::find(shouldRunConditions, condition) == shouldRunConditions.end())
        shouldRunConditions.push_back(std::move(condition));
}

Routine FacebookExpiringWarningView::Initialize()
{
    // The second test covers a view that is closed without either button; with the flag alone the
    // flow would wait on.
    while (!closeView && !IsClosing())
        co_yield NextFrame;
}

void FacebookExpiringWarningView::OnCloseClicked()
{
    // Only ends the wait in Initialize. The view itself is closed by the exit handler of the
    // routine that showed it.
    closeView = true;
    CloseClickedEvent.Raise();
}

void FacebookExpiringWarningView::OnChangeAccountClicked()
{
    closeView = true;
    ChangeAccountClickedEvent.Raise();
}

void FacebookExpiringWarningView::Describe(TypeBuilder<FacebookExpiringWarningView>& type)
{
    type.Name("FacebookExpiringWarningView")
        .Base<UIView>()
        .Method("OnCloseClicked", &FacebookExpiringWarningView::OnCloseClicked)
        .Method("OnChangeAccountClicked", &FacebookExpiringWarningView::OnChangeAccountClicked);
}

foundation::SystemBuilder FacebookExpiringWarningSystemComposer()
{
    return [](Ref<ads::IPlacementRunnableRegistry> placements, Ref<ui::IViewPresentation> presentation,
              Ref<IAuthenticationControllerFactory> authentication, Ref<IAccount> account) {
        const auto conditions = New<ShouldRunConditionComposite>();
        // Order matters: this condition is asked first and is spent by the first placement run,
        // even if the account condition then says no. On a second run it says no and the account
        // is not asked.
        conditions->RegisterCondition(New<AlreadySeenInSessionShouldRunCondition>());
        conditions->RegisterCondition(New<IsLoggedIntoFacebookShouldRunCondition>(account));
        placements->RegisterRunnable(New<FacebookExpiringWarningRunnable>(presentation, conditions, authentication));
    };
}

} // namespace fizzmere::accounts
