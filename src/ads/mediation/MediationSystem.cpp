/*
 * Builds the ad mediation during boot and starts the network later. Build creates the event
 * facade, the consent form controller and the two ad providers, then sets up small objects that
 * work by subscription. One forwards pause and resume from a scene component to the network.
 * Another waits for the boot to complete, updates the tracking service and then passes the
 * settings to the network, with Init as the last call.
 */
#include "ads/mediation/MediationSystem.h"

#include "ads/mediation/MainThreadDispatcher.h"
#include "ads/mediation/MediationAnalytics.h"
#include "ads/mediation/MediationEvents.h"
#include "ads/mediation/MediationProviders.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "analytics/consent/AppTracking.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "platform/ads/AdNetwork.h"

namespace fizzmere::ads::mediation {

// The network is kept as a plain reference and passed on by Build, so it must outlive the builder
// and the services and commands that store it. Inside std::move each name means the parameter, not
// the member of the same name.
IronsourceMediationSystemBuilder::IronsourceMediationSystemBuilder(
    Ref<IMusicControlProvider> musicControlProvider, IronsourceData ironsourceData,
    Ref<IAdAvailabilityProvider> adAvailabilityProvider, Ref<IInterstitialPresenter> interstitialPresenter,
    Ref<IRewardedVideoPresenter> rewardedVideoPresenter, Ref<analytics::ITrackingStatus> trackingStatus,
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    Ref<analytics::IAnalytics> velmoraAnalytics, Ref<analytics::IExternalAnalytics> externalAnalytics,
    Ref<ui::IViewPresentation> viewPresentation, Ref<ILoadingView> loadingView,
    Ref<analytics::IUserMessagingPlatform> userMessagingPlatform, platform::IAdNetwork& network)
    : musicControlProvider(std::move(musicControlProvider)),
      ironsourceData(std::move(ironsourceData)),
      adAvailabilityProvider(std::move(adAvailabilityProvider)),
      interstitialPresenter(std::move(interstitialPresenter)),
      rewardedVideoPresenter(std::move(rewardedVideoPresenter)),
      trackingStatus(std::move(trackingStatus)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      velmoraAnalytics(std::move(velmoraAnalytics)),
      externalAnalytics(std::move(externalAnalytics)),
      viewPresentation(std::move(viewPresentation)),
      loadingView(std::move(loadingView)),
      userMessagingPlatform(std::move(userMessagingPlatform)),
      network(network)
{}

// Each call registers another pair of providers and creates another life cycle object, hence the
// rule of a single call.
Ref<foundation::ISystem> IronsourceMediationSystemBuilder::Build()
{
    const Weak<EngineMainThreadDispatcher> dispatcher = EngineMainThreadDispatcher::Instance();
    const auto facade = New<IronsourceEventsFacade>(network.events, dispatcher);

    const auto formController =
        New<PersonalizedAdsFormController>(userMessagingPlatform, loadingView, trackingStatus,
                                           New<PersonalizedAdsConsentAnalyticsReporter>(velmoraAnalytics));

    rewardedVideoPresenter->RegisterRewardedVideoProvider(
        New<IronsourceRewardedVideoProvider>(ironsourceData, adAvailabilityProvider, musicControlProvider,
                                             formController, facade->RewardedVideoEvents(), network));
    interstitialPresenter->Register(New<IronsourceInterstitialProvider>(
        ironsourceData, adAvailabilityProvider, musicControlProvider, CreateSessionHandler(), formController,
        facade->InterstitialEvents(), network));

    // The local Refs end with this method, and the system has fields only for the form controller
    // and the facade. Whatever else must live on after Build has to go in here.
    std::vector<Ref<Object>> listeners;
    listeners.push_back(
        New<AdImpressionRevenueEventSender>(velmoraAnalytics, externalAnalytics, facade->IronsourceEvents()));
    // Runs during the build, so pauses are forwarded from here on, while Init still waits for the
    // boot to complete.
    const auto lifeCycle = New<SubscribeToAppLifeCycleCommand>(EngineIronsourceLifeCycleEvents::Create(), network);
    lifeCycle->Run();
    const auto trackingService = New<IronsourcePrerequisitesTrackingService>(trackingStatus);
    const auto initializationService = New<IronsourceInitializationService>(network);
    const auto initialization = New<InitializeIronsourceMediationCommand>(applicationLifeCycleEvents, ironsourceData,
                                                                          trackingService, initializationService);
    initialization->Run();
    listeners.insert(listeners.end(), {lifeCycle, trackingService, initialization});
    // This sender takes network.events itself and not the facade, so the dispatcher goes to the
    // reporter that wraps the analytics one.
    listeners.push_back(New<IronsourceRewardedVideoEventsSender>(
        New<IronsourceRewardedVideosEventsDispatcherAnalyticsReporter>(
            New<IronsourceRewardedVideoAnalyticsReporter>(velmoraAnalytics), dispatcher),
        network.events));

    return New<IronsourceMediationSystem>(formController, facade, std::move(listeners));
}

// The new status is dropped and UpdateTrackingStatus, whose override is empty, is called instead,
// so a change sends nothing to the network.
IronsourcePrerequisitesTrackingService::IronsourcePrerequisitesTrackingService(
    const Ref<analytics::ITrackingStatus>& trackingStatus)
{
    trackingStatus->OnStatusChanged.Subscribe(
        this, [this](analytics::TrackingAuthorizationStatus) { UpdateTrackingStatus(); });
}

IronsourceInitializationService::IronsourceInitializationService(platform::IAdNetwork& network) : network(network) {}

// Init comes last so that the network starts with its load mode, consent, user and segment already
// set. A new setting belongs above that call.
void IronsourceInitializationService::Initialize(const IronsourceData& ironsourceData)
{
    SetRewardedVideoLoadMode(ironsourceData);
    // The consent platform applies the player's answer itself.
    network.SetConsent(true);
    network.SetUserId(ironsourceData.userId);
    SetUserSegmentData(ironsourceData);
    network.Init(ironsourceData.appKey);
}

// Only Manual makes a call. In any other mode the network keeps its own setting, as false is never
// sent.
void IronsourceInitializationService::SetRewardedVideoLoadMode(const IronsourceData& ironsourceData)
{
    if (ironsourceData.rewardedVideoLoadMode == RewardedVideoLoadMode::Manual)
        network.SetManualLoadRewardedVideo(true);
}

void IronsourceInitializationService::SetUserSegmentData(const IronsourceData& ironsourceData)
{
    // The first test keeps the second from reading through unset parameters. Unset and empty end
    // alike: SetSegment is not called.
    if (ironsourceData.segmentCustomParameters && !ironsourceData.segmentCustomParameters->empty())
        network.SetSegment(*ironsourceData.segmentCustomParameters);
}

InitializeIronsourceMediationCommand::InitializeIronsourceMediationCommand(
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents, IronsourceData ironsourceData,
    Ref<ITrackingService> trackingService, Ref<IInitializationService> initializationService)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      ironsourceData(std::move(ironsourceData)),
      trackingService(std::move(trackingService)),
      initializationService(std::move(initializationService))
{}

void InitializeIronsourceMediationCommand::Run()
{
    // The first BootCompleted is the event, the second the private handler of the same name.
    // Nothing is initialised until the event is raised.
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &InitializeIronsourceMediationCommand::BootCompleted);
}

void InitializeIronsourceMediationCommand::BootCompleted()
{
    trackingService->UpdateTrackingStatus();
    initializationService->Initialize(ironsourceData);
}

// The returned handle is weak and does not keep the component alive. Its scene object does, and
// without KeepAcrossScenes a scene change would end the pause events.
Weak<EngineIronsourceLifeCycleEvents> EngineIronsourceLifeCycleEvents::Create()
{
    const Weak<SceneObject> owner = SceneObject::Create("EngineLifeCycleEvents_IronSource");
    owner->KeepAcrossScenes();
    return owner->AddComponent<EngineIronsourceLifeCycleEvents>();
}

void EngineIronsourceLifeCycleEvents::OnPause(bool paused)
{
    OnApplicationPauseEvent.Raise(paused);
}

SubscribeToAppLifeCycleCommand::SubscribeToAppLifeCycleCommand(
    Weak<EngineIronsourceLifeCycleEvents> ironsourceAppLifeCycleEvent, platform::IAdNetwork& network)
    : ironsourceAppLifeCycleEvent(std::move(ironsourceAppLifeCycleEvent)), network(network)
{}

// Needs the component to exist, so Build calls it straight after Create. The callback uses this on
// each pause, which is why the command is kept among the listeners.
void SubscribeToAppLifeCycleCommand::Run()
{
    ironsourceAppLifeCycleEvent->OnApplicationPauseEvent.Subscribe(
        this, [this](bool paused) { network.OnApplicationPause(paused); });
}

} // namespace fizzmere::ads::mediation
