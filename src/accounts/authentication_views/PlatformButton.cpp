/*
 * Sets up the provider buttons and benefit panels of the account screens. The components keep the
 * account type and pass it to an optional extension, which picks the badge, label, sprites and
 * check marks. A component must be initialized before it is animated or clicked, since both rely
 * on the stored account type.
 */
#include "accounts/authentication_views/PlatformButton.h"

#include "content/localization/L.h"
#include "core/Checked.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::accounts {

void PlatformButton::Initialize(AuthenticationType kind, std::string accountType)
{
    externalAccountType = std::move(accountType);
    // Passes the member, because the parameter has been moved from by now.
    if (const auto extension = Extension())
        extension->Initialize(kind, externalAccountType);
}

// The template's button calls the handler by the registered name, so renaming the method must not
// change that string.
void PlatformButton::Describe(TypeBuilder<PlatformButton>& type)
{
    type.Name("PlatformButton")
        .Base<Component>()
        .Method("OnPlatformButtonClicked", &PlatformButton::OnPlatformButtonClicked);
}

void PlatformButtonExtension::Initialize(AuthenticationType buttonKind, const std::string& accountType)
{
    kind = buttonKind;
    // At most one badge is active; an account type other than these three shows none.
    applePivot->SetActive(accountType == "apple");
    facebookPivot->SetActive(accountType == "facebook");
    googlePivot->SetActive(accountType == "google");

    const std::string text = Format(L::Get(kind == AuthenticationType::Login ? "Sign in with {0}" : "Sign out of {0}"),
                                    ProviderDisplayName(accountType));
    signinLabel->SetText(text);
    signoutLabel->SetText(text);
    // Both labels carry the same text, and the kind alone decides which one is visible.
    signinLabel->Owner()->SetActive(kind == AuthenticationType::Login);
    signoutLabel->Owner()->SetActive(kind == AuthenticationType::Logout);
}

void PlatformButtonExtension::Describe(TypeBuilder<PlatformButtonExtension>& type)
{
    type.Name("PlatformButtonExtension")
        .Base<Component>()
        .Field("applePivot", &PlatformButtonExtension::applePivot)
        .Field("facebookPivot", &PlatformButtonExtension::facebookPivot)
        .Field("googlePivot", &PlatformButtonExtension::googlePivot)
        .Field("signinLabel", &PlatformButtonExtension::signinLabel)
        .Field("signoutLabel", &PlatformButtonExtension::signoutLabel);
}

Routine PlatformBenefitsComponent::Animate()
{
    if (const auto extension = Extension())
        co_yield extension->Animate(externalAccountType);
}

void PlatformBenefitsComponent::Describe(TypeBuilder<PlatformBenefitsComponent>& type)
{
    type.Name("PlatformBenefitsComponent").Base<Component>();
}

// Looks up the entry for the account type. An unknown type ends the routine before anything
// changes, so the panel keeps its template's look.
Routine PlatformBenefitsComponentExtension::Animate(std::string accountType)
{
    const auto info = std::ranges::find(platformBenefitInfos, accountType, &PlatformBenefitUIInfo::externalAccountType);
    if (info == platformBenefitInfos.end())
        co_return;

    icon->SetSpriteName(info->iconSpriteName);
    background->SetSpriteName(info->backgroundSpriteName);
    std::vector<Weak<ui::UISprite>> ticked;
    // Swaps a ring for a check mark per benefit. With benefits at 3, rings 0 to 2 are hidden and
    // marks 0 to 2 switched on, while those from 3 up stay as the template has them.
    for (int index = 0; index < info->benefits; ++index)
    {
        At(rings, index)->SetActive(false);
        const Weak<ui::UISprite>& mark = At(activeCheckMarks, index);
        mark->Owner()->SetActive(true);
        ticked.push_back(mark);
    }
    // The marks share one alpha value, so they fade in together. The callback owns its copy of the
    // weak list and tests each entry, because a mark can be destroyed while the fade runs.
    co_yield FiberAnimation::Animate(1, {}, [ticked](float alpha) {
        for (const Weak<ui::UISprite>& mark : ticked)
            if (mark)
                mark->SetAlpha(alpha);
    });
}

void PlatformBenefitsComponentExtension::Describe(TypeBuilder<PlatformBenefitsComponentExtension>& type)
{
    type.Name("PlatformBenefitsComponentExtension")
        .Base<Component>()
        .Field("icon", &PlatformBenefitsComponentExtension::icon)
        .Field("background", &PlatformBenefitsComponentExtension::background)
        .Field("rings", &PlatformBenefitsComponentExtension::rings)
        .Field("activeCheckMarks", &PlatformBenefitsComponentExtension::activeCheckMarks)
        .Field("platformBenefitInfos", &PlatformBenefitsComponentExtension::platformBenefitInfos);
}

} // namespace fizzmere::accounts
