/*
 * Registers the accounts' types with the type registry in one pass. Most of the work is handed to
 * the RegisterTypes functions of the single classes, which fill the "accounts" module one after
 * the other. The settings type and the views are added here directly, and to the game's own module
 * instead. Data finds a type and its fields by the strings given here, so a string can't change
 * without the data that uses it.
 */
#include "accounts/RegisterTypes.h"

#include "accounts/account/AccountCommands.h"
#include "accounts/apple/PersistableStateHandler.h"
#include "accounts/authentication_views/AccountViewController.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "accounts/device/CloudRequestsObserver.h"
#include "accounts/external/DetachedFacebookAccount.h"
#include "accounts/friends/SocialConfig.h"
#include "accounts/google/GoogleExternalAccount.h"
#include "accounts/google/OAuthService.h"
#include "accounts/sync/CloudSynchronizerAnalyticsDecorator.h"
#include "accounts/user/CloudUserCheckerSynchronizer.h"
#include "accounts/views/FacebookExpiringWarning.h"
#include "accounts/views/LogoutNotificationViews.h"
#include "accounts/views/SignInViews.h"
#include "accounts/views/UserSettingsViews.h"
#include "core/types/TypeRegistry.h"
#include "ui/text/UILabel.h"

namespace fizzmere::accounts {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Package("accounts");
    // A type that one of these calls registers needs no entry here; a class that gains its own
    // RegisterTypes does.
    RegisterSynchronizationTypes(module);
    DeviceCache::RegisterTypes(module);
    CloudRequestsObserver::RegisterTypes(module);
    ExternalAccountRepository::RegisterTypes(module);
    DetachedFacebookAccount::RegisterTypes(module);
    apple::PersistableStateHandler::RegisterTypes(module);
    CloudUser::RegisterTypes(module);
    UserCache::RegisterTypes(module);
    CloudUserCheckerSynchronizer::RegisterTypes(module);
    Profile::RegisterTypes(module);
    ProfileSynchronizer::RegisterTypes(module);
    AccountCommands::RegisterTypes(module);
    RegisterFriendsTypes(module);
    AuthenticationState::RegisterTypes(module);
    AuthenticationStorage::RegisterTypes(module);
    OAuthService::RegisterTypes(module);
    RegisterGoogleSynchronizationTypes(module);
    // This type goes into the game's module and not into the "accounts" module filled above.
    registry.Game().Add<SocialConfig>();

    TypeModule& views = registry.Game();
    // These views are added by type alone, with no name string, base or field stated here.
    views.Add<UserSettingsProviderApplicationQuitView, UserSettingsProviderIncompatibilityView,
              UserSettingsProviderSecondaryLoginView, UserSettingsProviderSettingsSettingsDiffView,
              LogoutNotificationView>();
    // Base ties the view to LogoutNotificationView, which the call above has added.
    views.Add<LogoutNativelyNotificationView>("LogoutNativelyNotificationView").Base<LogoutNotificationView>();
    // Besides its base this view exposes one field, so data can set its description by that key.
    views.Add<LogoutFromGWSNotificationView>("LogoutFromGWSNotificationView")
        .Base<LogoutNotificationView>()
        .Field("description", &LogoutFromGWSNotificationView::description);

    // A plain record rather than a view: its four fields are listed so that data can fill it. A
    // member added to the struct stays unknown to the registry until it gets a Field line here.
    views.Add<PlatformBenefitUIInfo>("PlatformBenefitUIInfo")
        .Field("externalAccountType", &PlatformBenefitUIInfo::externalAccountType)
        .Field("iconSpriteName", &PlatformBenefitUIInfo::iconSpriteName)
        .Field("backgroundSpriteName", &PlatformBenefitUIInfo::backgroundSpriteName)
        .Field("benefits", &PlatformBenefitUIInfo::benefits);
    views.Add<PlatformButton, PlatformButtonExtension, PlatformBenefitsComponent, PlatformBenefitsComponentExtension>();
    views.Add<InfoView, InfoViewExtension, LogoutView, LogoutViewExtension, AuthenticationResultView>();
    views.Add<LoginView, SwitchView, AlreadyLoggedInToThisAccountTypeView, FacebookExpiringWarningView>();
    views.Add<AuthenticationProviderButtonToggler>();
}

} // namespace fizzmere::accounts
