/*
 * Splits the notice into a flow, a controller and a factory between them. The flow asks the
 * factory for a new controller on each run, and the controller holds the state of that one
 * showing.
 */
#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

namespace fizzmere::ui {
class UIView;
}

namespace fizzmere::accounts {

class IAlreadyLoggedInToThisAccountTypeView;

/// Tells the player that the chosen account belongs to another user already, until the player accepts or closes it.
class AlreadyLoggedInToThisAccountTypeViewController : public IAlreadyLoggedInToThisAccountTypeViewController
{
public:
    AlreadyLoggedInToThisAccountTypeViewController(Ref<ui::IViewPresentation> presentation, Ref<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets))
    {}

    void ShowView(std::string accountType) override;
    Routine WaitForViewToClose() override;
    void CloseView() override;

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IAssetModel> assets;
    // Weak, since the scene owns the view and may destroy it while the controller still waits.
    Weak<IAlreadyLoggedInToThisAccountTypeView> view;
    // The view's UIView, set by ShowView. The presentation shows and closes it, and the wait
    // checks whether it is gone.
    Weak<ui::UIView> shown;
    // Never goes back to false, so a second ShowView on the same controller would have its wait
    // end at once. One controller serves one showing.
    bool isClosed = false;
};

// Keeps the presentation and the assets, so the flow can make a controller without knowing either.
class AlreadyLoggedInToThisAccountTypeViewControllerFactory
    : public IAlreadyLoggedInToThisAccountTypeViewControllerFactory
{
public:
    AlreadyLoggedInToThisAccountTypeViewControllerFactory(Ref<ui::IViewPresentation> presentation,
                                                          Ref<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets))
    {}

    Ref<IAlreadyLoggedInToThisAccountTypeViewController> Create() override;

private:
    Ref<ui::IViewPresentation> presentation;
    Ref<IAssetModel> assets;
};

/// One showing of the view, with whether the player accepted.
class AlreadyLoggedInToThisAccountTypeFlow : public IAlreadyLoggedInToThisAccountTypeFlow
{
public:
    explicit AlreadyLoggedInToThisAccountTypeFlow(Ref<IAlreadyLoggedInToThisAccountTypeViewControllerFactory> factory)
        : factory(std::move(factory))
    {}

    Routine Run(std::string accountType, Ref<EnumeratorResult<Result>> result) override;

private:
    Ref<IAlreadyLoggedInToThisAccountTypeViewControllerFactory> factory;
};

} // namespace fizzmere::accounts
