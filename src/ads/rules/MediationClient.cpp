/*
 * Connects the ad mediation to the game's spinner, settings view and presenters. The system
 * builder returns a function that takes the services it needs, builds the mediation from the
 * game's settings and publishes the result. The same form controller that it publishes also
 * decides whether each settings view shows its personalised-ads button. With the development
 * setting on, two further providers are registered with the presenters after the mediation has
 * been built.
 */
#include "ads/rules/MediationClient.h"

#include "ads/mediation/AssetModel.h"
#include "ads/mediation/EditorInterstitialProvider.h"
#include "ads/mediation/EditorRewardedVideoProvider.h"
#include "ads/mediation/EditorViewControllerFactory.h"
#include "ads/mediation/MediationEvents.h"
#include "ads/mediation/MediationSystem.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "ads/rules/EditorAdViews.h"
#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/UserMessagingPlatform.h"
#include "analytics/external/ExternalAnalytics.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ConstantsProvider.h"
#include "foundation/boot/SystemBuilder.h"
#include "platform/ads/AdNetwork.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads {

using namespace mediation;

IronsourceLoadingView::IronsourceLoadingView(Ref<ui::ISpinnerViewController> spinnerViewController)
    : spinnerViewController(std::move(spinnerViewController))
{}

void IronsourceLoadingView::ShowLoadingView()
{
    // Keeps the handle, because CloseLoadingView needs it to tell the spinner controller which
    // view to close.
    spinnerView = spinnerViewController->ShowSpinnerView(L::Get("Please wait"));
}

void IronsourceLoadingView::CloseLoadingView()
{
    // Closing without an open spinner does nothing, so callers need not track whether one was
    // shown.
    if (!spinnerView)
        return;
    // The exchange empties the member before the controller is called. A second close, even one
    // made during this call, then finds no handle and returns at the check above.
    spinnerViewController->CloseSpinnerView(std::exchange(spinnerView, {}));
}

void SettingsViewPersonalizedAdsButtonComponent::Describe(TypeBuilder<SettingsViewPersonalizedAdsButtonComponent>& type)
{
    // The name and the field string identify the component and its button outside this code, so
    // renaming the C++ class or member must leave both strings as they are.
    type.Name("Fizzmere.IronsourceMediation.SettingsViewPersonalizedAdsButtonComponent")
        .Base<foundation::LifecycleBroadcaster>()
        .Field("button", &SettingsViewPersonalizedAdsButtonComponent::button);
}

void SettingsViewPersonalizedAdsButtonComponent::EnableButton()
{
    // The reference is weak and may be unset, in which case enabling the button does nothing;
    // DisableButton follows the same rule.
    if (button)
        button->SetActive(true);
}

void SettingsViewPersonalizedAdsButtonComponent::DisableButton()
{
    if (button)
        button->SetActive(false);
}

// AtCreation is the timing handed to the base class, which calls InitializeComponent for the
// components it handles.
SettingsViewPersonalizedAdsButtonComponentController::SettingsViewPersonalizedAdsButtonComponentController(
    Ref<IPersonalizedAdsFormController> personalizedAdsFormController)
    : ComponentLifecycleHandler(foundation::InitializationTiming::AtCreation),
      personalizedAdsFormController(std::move(personalizedAdsFormController))
{}

void SettingsViewPersonalizedAdsButtonComponentController::InitializeComponent(
    const Weak<SettingsViewPersonalizedAdsButtonComponent>& component)
{
    // The form's state is read once for each component. Both branches set the button explicitly,
    // so the result doesn't depend on whether the scene object started out active. A view that
    // already exists isn't changed here when the form is shown later.
    if (personalizedAdsFormController->HasShownFormBefore())
        component->EnableButton();
    else
        component->DisableButton();
}

// Takes both strings by value and moves them into the data, so a caller may pass temporaries or
// give up its own copies.
IronsourceData GameIronsourceData(std::string appKey, std::string deviceId)
{
    IronsourceData data(std::move(appKey), std::move(deviceId));
    data.rewardedVideoLoadMode = RewardedVideoLoadMode::Auto;
    // Both priorities are 0. For rewarded videos the presenter asks higher numbers first, so a
    // provider with priority 1 would come before this one.
    data.interstitialAdPriority = 0;
    data.rewardedVideoAdPriority = 0;
    data.interstitialPlacementName = "DefaultInterstitial";
    // Only the default context is mapped to a placement name, so another ad group needs its own
    // entry here.
    data.placementNamesByAdGroupContext = {{AdGroupContext::Default, "DefaultRewardedVideo"}};
    return data;
}

foundation::SystemBuilder IronsourceMediationClientSystemBuilder()
{
    // Nothing is built when the outer function returns. The work happens when this function is
    // called with its dependencies, and it captures nothing, so each call starts afresh.
    return [](Ref<IMusicControlProvider> musicControl, Ref<IInterstitialPresenter> interstitialPresenter,
              Ref<IRewardedVideoPresenter> rewardedVideoPresenter, Ref<analytics::ITrackingStatus> trackingStatus,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycle, Ref<analytics::IAnalytics> analytics,
              Ref<analytics::IExternalAnalytics> externalAnalytics, Ref<runtime::ISystemInfo> systemInfo,
              Ref<ui::IViewPresentation> viewPresentation, Ref<ui::ISpinnerViewController> spinnerViewController,
              Ref<analytics::IUserMessagingPlatform> userMessagingPlatform,
              Ref<IAdAvailabilityProvider> adAvailabilityProvider, Ref<foundation::IConstantsProvider> constants) {
        const auto loadingView = New<IronsourceLoadingView>(spinnerViewController);
        const IronsourceData data =
            GameIronsourceData(constants->GetConstantValue("IRONSOURCE_APP_KEY"), systemInfo->GetDeviceId());
        // The cast gives access to the concrete system's members, the form controller and the
        // events facade, which are used and published below.
        const Ref<IronsourceMediationSystem> system = Cast<IronsourceMediationSystem>(
            New<IronsourceMediationSystemBuilder>(musicControl, data, adAvailabilityProvider, interstitialPresenter,
                                                  rewardedVideoPresenter, trackingStatus, lifeCycle, analytics,
                                                  externalAnalytics, viewPresentation, loadingView,
                                                  userMessagingPlatform, platform::AdNetwork())
                ->Build());
        const auto buttons =
            New<SettingsViewPersonalizedAdsButtonComponentController>(system->personalizedAdsFormController);

        // Read once while building, so changing the setting later neither adds nor removes these
        // providers.
        if (Settings::GetBool("DEVELOPMENT_ADS"))
        {
            // One view factory serves both development providers, so they share its asset model
            // and clock.
            const auto views =
                New<EditorViewControllerFactory>(viewPresentation, New<AssetModel>(), New<runtime::VelmoraDateTime>());
            interstitialPresenter->Register(New<EditorInterstitialProvider>(views));
            rewardedVideoPresenter->RegisterRewardedVideoProvider(New<EditorRewardedVideoProvider>(views));
        }
        // The form controller and the facade are published from the system itself, so their users
        // work on the same objects as the mediation. No other reference to the button controller
        // is held here, so Keep is what ties its lifetime to the published result.
        return foundation::Publish<IronsourceMediationSystem, IPersonalizedAdsFormController, IIronsourceEventsFacade>(
                   system, system->personalizedAdsFormController, system->ironsourceEventsFacade)
            .Keep(buttons);
    };
}

void RegisterMediationClientTypes(TypeModule& module)
{
    module.Add<SettingsViewPersonalizedAdsButtonComponent>();
    RegisterEditorAdViewTypes(module);
}

} // namespace fizzmere::ads
