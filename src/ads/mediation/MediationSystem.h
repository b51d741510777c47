#pragma once

#include "ads/mediation/MediationSettings.h"
#include "core/object/Event.h"
#include "engine/scene/Component.h"
#include "foundation/boot/ISystem.h"

#include <vector>

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
class ITrackingStatus;
class IUserMessagingPlatform;
} // namespace fizzmere::analytics

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::platform {
class IAdNetwork;
}

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::ads {
class IInterstitialPresenter;
class IRewardedVideoPresenter;
} // namespace fizzmere::ads

namespace fizzmere::ads::mediation {

class IIronsourceEventsFacade;
class IPersonalizedAdsFormController;

/// What the mediation's build offers the rest of the boot.
class IronsourceMediationSystem final : public foundation::ISystem
{
public:
    IronsourceMediationSystem(Ref<IPersonalizedAdsFormController> personalizedAdsFormController,
                              Ref<IIronsourceEventsFacade> ironsourceEventsFacade, std::vector<Ref<Object>> listeners)
        : personalizedAdsFormController(std::move(personalizedAdsFormController)),
          ironsourceEventsFacade(std::move(ironsourceEventsFacade)),
          listeners(std::move(listeners))
    {}

    Ref<IPersonalizedAdsFormController> personalizedAdsFormController;
    Ref<IIronsourceEventsFacade> ironsourceEventsFacade;

    /// What only listens, kept for the run.
    std::vector<Ref<Object>> listeners;
};

/// Makes the mediation over the ad network and registers its two providers with the presenters. The network is
/// initialised when the boot completes.
class IronsourceMediationSystemBuilder final : public foundation::ISystemBuilder
{
public:
    IronsourceMediationSystemBuilder(
        Ref<IMusicControlProvider> musicControlProvider, IronsourceData ironsourceData,
        Ref<IAdAvailabilityProvider> adAvailabilityProvider, Ref<IInterstitialPresenter> interstitialPresenter,
        Ref<IRewardedVideoPresenter> rewardedVideoPresenter, Ref<analytics::ITrackingStatus> trackingStatus,
        Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        Ref<analytics::IAnalytics> velmoraAnalytics, Ref<analytics::IExternalAnalytics> externalAnalytics,
        Ref<ui::IViewPresentation> viewPresentation, Ref<ILoadingView> loadingView,
        Ref<analytics::IUserMessagingPlatform> userMessagingPlatform, platform::IAdNetwork& network);

    /// Once, on the main thread.
    Ref<foundation::ISystem> Build() override;

    static Ref<ISessionHandler> CreateSessionHandler() { return New<AndroidSessionHandler>(); }

private:
    Ref<IMusicControlProvider> musicControlProvider;
    IronsourceData ironsourceData;
    Ref<IAdAvailabilityProvider> adAvailabilityProvider;
    Ref<IInterstitialPresenter> interstitialPresenter;
    Ref<IRewardedVideoPresenter> rewardedVideoPresenter;
    Ref<analytics::ITrackingStatus> trackingStatus;
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    Ref<analytics::IAnalytics> velmoraAnalytics;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
    Ref<ui::IViewPresentation> viewPresentation;
    Ref<ILoadingView> loadingView;
    Ref<analytics::IUserMessagingPlatform> userMessagingPlatform;
    platform::IAdNetwork& network;
};

class ITrackingService : public virtual Object
{
public:
    virtual void UpdateTrackingStatus() = 0;
};

/// Follows the tracking status; the network needs nothing of it.
class IronsourcePrerequisitesTrackingService final : public ITrackingService
{
public:
    explicit IronsourcePrerequisitesTrackingService(const Ref<analytics::ITrackingStatus>& trackingStatus);

    void UpdateTrackingStatus() override {}
};

class IInitializationService : public virtual Object
{
public:
    virtual void Initialize(const IronsourceData& ironsourceData) = 0;
};

/// Tells the network the load mode, the consent, the user and the segment, and then initialises it.
class IronsourceInitializationService final : public IInitializationService
{
public:
    explicit IronsourceInitializationService(platform::IAdNetwork& network);

    void Initialize(const IronsourceData& ironsourceData) override;

private:
    void SetRewardedVideoLoadMode(const IronsourceData& ironsourceData);
    void SetUserSegmentData(const IronsourceData& ironsourceData);

    platform::IAdNetwork& network;
};

/// Initialises the network once the boot completes.
class InitializeIronsourceMediationCommand final : public Object
{
public:
    InitializeIronsourceMediationCommand(Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                         IronsourceData ironsourceData, Ref<ITrackingService> trackingService,
                                         Ref<IInitializationService> initializationService);

    void Run();

private:
    void BootCompleted();

    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    IronsourceData ironsourceData;
    Ref<ITrackingService> trackingService;
    Ref<IInitializationService> initializationService;
};

/// Raises the app's pause and resume, every time, while anybody listens. Lives across scenes.
class EngineIronsourceLifeCycleEvents final : public Component
{
public:
    /// On the new object "EngineLifeCycleEvents_IronSource".
    static Weak<EngineIronsourceLifeCycleEvents> Create();

    Event<bool> OnApplicationPauseEvent;

private:
    void OnPause(bool paused) override;
};

/// Tells the network of every pause and resume.
class SubscribeToAppLifeCycleCommand final : public Object
{
public:
    SubscribeToAppLifeCycleCommand(Weak<EngineIronsourceLifeCycleEvents> ironsourceAppLifeCycleEvent,
                                   platform::IAdNetwork& network);

    void Run();

private:
    Weak<EngineIronsourceLifeCycleEvents> ironsourceAppLifeCycleEvent;
    platform::IAdNetwork& network;
};

} // namespace fizzmere::ads::mediation
