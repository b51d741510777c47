/*
 * Fills the account screens' views and turns the player's clicks into events that the controllers
 * subscribe to. Each view does the common part itself and hands the look to an extension, which it
 * can do without. The information and result views clear a flag when their routine starts and set
 * it when the routine ends, so a close click in between raises nothing. The logout view forwards
 * its button's click as its own event and leaves the sign-out to its controller.
 */
#include "accounts/authentication_views/AuthenticationViews.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

namespace fizzmere::accounts {

// Takes the account types by value so that each string can be moved into its panel; nothing may
// read the list after the loop.
Routine InfoView::Initialize(std::vector<std::string> accountTypes, Ref<IAssetModel> assets)
{
    canCloseView = false;
    std::vector<Ref<IPlatformBenefitsComponent>> panels;
    std::vector<Routine> animations;
    for (std::string& accountType : accountTypes)
    {
        const Ref<IPlatformBenefitsComponent> panel = assets->CreatePlatformBenefitsComponent().Lock();
        panel->ComponentObject()->SetParent(Owner(), Keep::Local);
        panel->ComponentObject()->SetLayerRecursively(Owner()->Layer());
        // Has to come before Animate, which passes the stored account type to the panel's
        // extension to look up its sprites.
        panel->Initialize(std::move(accountType));
        animations.push_back(panel->Animate());
        panels.push_back(panel);
    }
    // The extension gets the panels before the wait for their animations; without an extension
    // they stay directly under this view.
    if (const auto extension = Extension())
        co_yield extension->Initialize(panels);
    co_yield FiberHelper::RunParallel(std::move(animations));
    // Reached only after the parallel animations, so from here on a close click can take effect.
    canCloseView = true;
}

// A click that finds current tracks only moves them to their end and returns, even when
// canCloseView is already set. Closing therefore takes a click that finds no current track, or a
// view without a valid skeleton, and also needs canCloseView.
void InfoView::OnCloseClicked()
{
    if (skeletonAnimation && skeletonAnimation->IsValid())
    {
        const std::vector<Ref<TrackEntry>> entries = skeletonAnimation->Tracks().CurrentEntries();
        for (const Ref<TrackEntry>& entry : entries)
            entry->time = entry->EndTime();
        if (!entries.empty())
            return;
    }
    if (canCloseView)
        CloseViewClicked.Raise();
}

void InfoView::Describe(TypeBuilder<InfoView>& type)
{
    type.Name("InfoView")
        .Base<UIView>()
        .Field("skeletonAnimation", &InfoView::skeletonAnimation)
        .Method("OnCloseClicked", &InfoView::OnCloseClicked);
}

// Moves the panels from the view, where InfoView::Initialize put them, to the grid's object. The
// grid is laid out once, after the loop, when all of them are its children.
Routine InfoViewExtension::Initialize(std::vector<Ref<IPlatformBenefitsComponent>> panels)
{
    for (const Ref<IPlatformBenefitsComponent>& panel : panels)
    {
        panel->ComponentObject()->SetParent(grid->Owner(), Keep::Local);
        panel->ComponentObject()->SetLocalPosition({0, 0, 0});
    }
    grid->Layout();
    co_return;
}

void InfoViewExtension::Describe(TypeBuilder<InfoViewExtension>& type)
{
    type.Name("InfoViewExtension").Base<Component>().Field("grid", &InfoViewExtension::grid);
}

Routine LogoutView::Initialize(std::string accountType)
{
    const Ref<PlatformButton> button = AssetModel().CreatePlatformButton().Lock();
    button->ButtonObject()->SetParent(Owner(), Keep::Local);
    button->ButtonObject()->SetLayerRecursively(Owner()->Layer());
    button->Initialize(AuthenticationType::Logout, accountType);
    if (const auto extension = Extension())
        co_yield extension->Initialize(accountType, button);
    // Subscribed last, so a click made while the extension is still initializing is not passed on
    // as LogoutClicked.
    button->Clicked.Subscribe(this, [this](PlatformButton&) { LogoutClicked.Raise(); });
}

// Without an extension this ends at once, and the waiting logout flow simply goes on.
Routine LogoutView::AnimateResult(AuthenticationResult result)
{
    if (const auto extension = Extension())
        co_yield extension->AnimateResult(std::move(result));
}

void LogoutView::ReadyForInput()
{
    if (const auto extension = Extension())
        extension->ReadyForInput();
}

void LogoutView::Describe(TypeBuilder<LogoutView>& type)
{
    type.Name("LogoutView").Base<UIView>().Method("OnCloseClicked", &LogoutView::OnCloseClicked);
}

Routine LogoutViewExtension::Initialize(std::string, Ref<PlatformButton> button)
{
    // The position is relative to the view, which LogoutView::Initialize has already made the
    // button's parent.
    button->ButtonObject()->SetLocalPosition({0, 0, -20});
    co_return;
}

void LogoutViewExtension::Describe(TypeBuilder<LogoutViewExtension>& type)
{
    type.Name("LogoutViewExtension").Base<Component>();
}

// Sign-in and switch name the provider in their text, while sign-out does not, so it skips the
// formatting.
std::string AuthenticationResultView::TextOf(const AuthenticationResult& result)
{
    using enum AuthenticationType;
    const auto text = [&](std::string_view succeeded, std::string_view failed) {
        const std::string name = ProviderDisplayName(result.externalAccountType);
        // The text is translated before the name goes in, so the lookup sees the sentence with its
        // {0}. A provider without a display name falls back to its raw account type: a type "abc"
        // with an empty display name reads "... signed in to abc."
        return Format(L::Get(result.succeeded ? succeeded : failed), name.empty() ? result.externalAccountType : name);
    };
    switch (result.type)
    {
    case Login:
        return text("You have succesfully signed in to {0}.", "An error occurred when trying to sign in to {0}.");
    case Logout:
        return L::Get(result.succeeded ? "You have succesfully signed out."
                                       : "An error occurred when trying to sign out.");
    case Switch:
        return text("You have succesfully switched to {0}.", "An error occurred when trying to switch to {0}.");
    }
    // Only a type outside the three cases gets here and leaves the label empty.
    return "";
}

// The text is set before the result is moved into the extension. Closing stays blocked until the
// extension's routine ends, or is allowed at once when there is none.
Routine AuthenticationResultView::Show(AuthenticationResult result)
{
    canClose = false;
    info->SetText(TextOf(result));
    if (const auto extension = Extension())
        co_yield extension->Show(std::move(result));
    canClose = true;
}

void AuthenticationResultView::OnCloseClicked()
{
    if (canClose)
        CloseViewClicked.Raise();
}

void AuthenticationResultView::Describe(TypeBuilder<AuthenticationResultView>& type)
{
    type.Name("AuthenticationResultView")
        .Base<UIView>()
        .Field("info", &AuthenticationResultView::info)
        .Method("OnCloseClicked", &AuthenticationResultView::OnCloseClicked);
}

} // namespace fizzmere::accounts
