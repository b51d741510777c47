/*
 * Shows the consent view to a player who has not yet confirmed the terms, and remembers the
 * confirmation in the player prefs. TryShowPopup checks the stored answer and the configuration,
 * opens the view and waits for it to close, then stores and logs a confirmation. A decline arrives
 * through an event during that wait and quits the game. The builder enters the manager in the
 * consent registry, which can run it through Show.
 */
#include "analytics/consent/AgeInfoManager.h"

#include "analytics/client/IAnalytics.h"
#include "analytics/consent/UserConsentView.h"
#include "core/types/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::analytics {

namespace {

constexpr const char* AgeCollectedPrefKey = "age_info_collected";

struct UserConsentEvent
{
    RequiredParam<std::string> viewName;
};

} // namespace

void RegisterAgeInfoTypes(TypeModule& module)
{
    module.Add<AgeInfoConfig>("VelmoraModules.AgeInfo.AgeInfoConfig")
        .Attributes(runtime::ConfigProviderAttribute{"AgeInfoConfig"},
                    runtime::ObsoleteJsonNameAttribute{{"ageThreshold"}})
        .Json("isActive", &AgeInfoConfig::isActive)
        .Json("termsOfServiceURL", &AgeInfoConfig::termsOfServiceURL)
        .Json("privacyPolicyURL", &AgeInfoConfig::privacyPolicyURL);
    module.Add<UserConsentEvent>("VelmoraModules.AgeInfo.UserConsentEvent")
        .Attributes(EventAttribute{"userConsent"})
        .Field("ViewName", &UserConsentEvent::viewName);
    module.Add<UserConsentView>();
}

AgeInfoManager::AgeInfoManager(Weak<ui::UIViewManager> views, Ref<IAnalytics> analytics, Ref<IDataProvider> provider)
    : views(std::move(views)), analytics(std::move(analytics)), provider(std::move(provider))
{}

// A missing entry counts as no consent.
bool AgeInfoManager::UserHasConsented()
{
    return runtime::VelmoraPlayerPrefs::GetBool(AgeCollectedPrefKey, false);
}

void AgeInfoManager::SetUserHasConsented(bool consented)
{
    runtime::VelmoraPlayerPrefs::SetBool(AgeCollectedPrefKey, consented);
    runtime::VelmoraPlayerPrefs::Save();
}

bool AgeInfoManager::ShouldShowPopup() const
{
    return !UserHasConsented() && provider->Config().isActive;
}

Routine AgeInfoManager::TryShowPopup()
{
    // ShouldShow always returns true, so this test is what spares players who have confirmed, or
    // whose configuration is inactive.
    if (!ShouldShowPopup())
        co_return;

    const auto shown = views->ShowView<UserConsentView>({Any(provider->Config())});
    const Ref<UserConsentView> view = shown->View();
    const std::string viewName = view->Name();
    // Subscribed before the wait below, since a decline comes while this routine is suspended.
    view->Declined.Subscribe(this, &AgeInfoManager::OnDeclined);
    OnConsentViewShown.Raise();
    view->ViewCamera()->clearMode = ClearMode::SolidColor;
    co_yield shown->WaitForClose();

    // A switch of screens closes the view too, and that is no answer.
    if (!view->WasConfirmed())
        co_return;
    // Stored before the event is logged and the listeners are told, so a listener that asks
    // UserHasConsented already gets true.
    SetUserHasConsented(true);
    analytics->LogEvent(UserConsentEvent{viewName});
    OnConsentViewClosed.Raise();
}

// Stores nothing, so the player is asked again at the next start. Listeners are told before the
// game is asked to quit.
void AgeInfoManager::OnDeclined()
{
    OnConsentViewDeclined.Raise();
    Engine::Quit();
}

foundation::SystemBuilder AgeInfoManagerSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views, Ref<IAnalytics> analytics, Ref<AgeInfoManager::IDataProvider> provider,
              Ref<IPlayerConsentRegistry> consents) {
        const auto manager = New<AgeInfoManager>(views, analytics, provider);
        consents->AddConsent(manager);
        return foundation::Publish<IAgeInfoManager>(manager);
    };
}

} // namespace fizzmere::analytics
