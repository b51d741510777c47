#include "analytics/consent/UserConsentView.h"

#include "core/types/TypeBuilder.h"
#include "engine/settings/Settings.h"
#include "platform/device/UrlOpener.h"

namespace fizzmere::analytics {

namespace {

void OpenLegalPage(const std::optional<std::string>& configured, const std::string& builtInPath)
{
    platform::UrlOpener::Open(configured && !configured->empty() ? *configured
                                                                 : Settings::Get("LEGAL_PAGES_HOST") + builtInPath);
}

} // namespace

void UserConsentView::Describe(TypeBuilder<UserConsentView>& type)
{
    type.Name("UserConsentView")
        .Base<UIView>()
        .Method("OnConfirm", &UserConsentView::OnConfirm)
        .Method("OnClose", &UserConsentView::OnClose)
        .Method("OnInformation", &UserConsentView::OnInformation)
        .Method("OnPrivacy", &UserConsentView::OnPrivacy);
}

void UserConsentView::ViewLoad(const ui::ViewParameters&)
{
    confirmed = false;
    const Any first = Parameter(0);
    if (const auto* given = first.TryGet<AgeInfoConfig>())
        config = *given;
}

void UserConsentView::OnConfirm()
{
    confirmed = true;
    Close(0);
}

void UserConsentView::OnClose()
{
    Declined.Raise();
}

void UserConsentView::OnInformation()
{
    OpenLegalPage(config.termsOfServiceURL, "/legal/tos.html");
}

void UserConsentView::OnPrivacy()
{
    OpenLegalPage(config.privacyPolicyURL, "/legal/privacy.html");
}

} // namespace fizzmere::analytics
