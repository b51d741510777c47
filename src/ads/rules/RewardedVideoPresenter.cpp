/*
 * Chooses a rewarded-video provider, plays its video and reports what happened. Queries combine
 * the registered requirements, the placement's cool-down and the state of the providers. Showing a
 * video pauses the music, passes two callbacks to the provider and restores the music when the
 * routine ends. The callbacks send analytics and raise events, and a video watched to the end also
 * starts the cool-down that later queries see.
 */
#include "ads/rules/RewardedVideoPresenter.h"

#include "ads/rules/AdConfiguration.h"
#include "ads/rules/AdProviders.h"
#include "ads/rules/AdsLog.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::ads {

using runtime::Log;

bool RewardedVideoEnabledRequirement::MeetsRequirement(const AdGroupContext& context) const
{
    const auto settings = configuration->GetRewardedVideoPlacementConfig(context);
    // A placement without settings counts as switched off, the same answer that
    // RewardedVideoCoolDowns::IsPlacementEnabled gives.
    return settings && settings->isActive;
}

RewardedVideoPresenter::RewardedVideoPresenter(Ref<IMusicControlProvider> music, Ref<IRewardedVideoCoolDowns> coolDowns,
                                               Ref<IRewardedVideoAnalytics> analytics,
                                               Ref<ISessionHandler> sessionHandler,
                                               Ref<IRewardedVideoAmountWatchedTodayRetriever> watchedToday,
                                               Ref<runtime::IVelmoraDateTime> clock)
    : music(std::move(music)),
      coolDowns(std::move(coolDowns)),
      analytics(std::move(analytics)),
      sessionHandler(std::move(sessionHandler)),
      watchedToday(std::move(watchedToday)),
      clock(std::move(clock))
{}

void RewardedVideoPresenter::RegisterRewardedVideoProvider(Ref<IRewardedVideoProvider> provider)
{
    // The list is kept in priority order on insertion, so ShowRewardedVideo can take the first
    // ready provider without sorting.
    InsertByPriority(providers, std::move(provider));
}

bool RewardedVideoPresenter::IsPlacementEnabled(const AdGroupContext& context) const
{
    return coolDowns->IsPlacementEnabled(context);
}

bool RewardedVideoPresenter::IsVideoAvailableForProvider(const std::string& displayName,
                                                         const AdGroupContext& context) const
{
    const Ref<IRewardedVideoProvider> provider = FindByDisplayName(providers, displayName);
    // An unknown display name gives false, and so does a provider that has a video but is
    // disabled.
    return provider && provider->AreVideosEnabled() && provider->IsVideoAvailableForContext(context);
}

bool RewardedVideoPresenter::IsInCooldown(const AdGroupContext& context) const
{
    return coolDowns->IsInCooldown(context);
}

std::string RewardedVideoPresenter::GetTimeLeftString(const AdGroupContext& context) const
{
    return coolDowns->GetTimeLeftString(context);
}

bool RewardedVideoPresenter::MeetsRequirements(const AdGroupContext& context) const
{
    // With no requirements registered this is true. Whether a placement is switched on is
    // therefore checked only if a requirement such as RewardedVideoEnabledRequirement has been
    // registered.
    return std::ranges::all_of(requirements,
                               [&](const auto& requirement) { return requirement->MeetsRequirement(context); });
}

bool RewardedVideoPresenter::CanShowRewardedVideo(const AdGroupContext& context) const
{
    // The cool-down is queried only when the requirements hold, which spares reading the stored
    // record for a placement that is ruled out anyway.
    if (!MeetsRequirements(context) || IsInCooldown(context))
        return false;
    // With no providers registered this is false.
    return std::ranges::any_of(providers, [&](const auto& provider) {
        return provider->IsVideoAvailableForContext(context) && provider->AreVideosEnabled();
    });
}

bool RewardedVideoPresenter::IsRequestingVideoForContext(const AdGroupContext& context) const
{
    const auto enabled = [](const auto& provider) { return provider->AreVideosEnabled(); };
    // A ready video outweighs one that is still loading. If one enabled provider has a video and
    // another is preparing one, the answer is false, because the player has nothing to wait for.
    if (std::ranges::any_of(providers, [&](const auto& provider) {
            return provider->IsVideoAvailableForContext(context) && enabled(provider);
        }))
        return false;
    return std::ranges::any_of(providers, [&](const auto& provider) {
        return provider->IsPreparingVideoForContext(context) && enabled(provider);
    });
}

void RewardedVideoPresenter::RequestVideo()
{
    // Disabled providers are skipped. Calling this again is harmless, since a provider ignores the
    // request while a video is loaded or loading.
    RequestFromEnabled(
        providers, [](IRewardedVideoProvider& each) { return each.AreVideosEnabled(); },
        [](IRewardedVideoProvider& each) { each.RequestVideo(); });
}

void RewardedVideoPresenter::RegisterRequirement(Ref<IRewardedVideoRequirement> requirement)
{
    requirements.push_back(std::move(requirement));
}

int RewardedVideoPresenter::GetVideosWatchedAmountToday(const AdGroupContext& context) const
{
    return watchedToday->Retrieve(context);
}

// Checks neither the requirements nor the cool-down, only that an enabled provider has a video.
// Callers ask CanShowRewardedVideo first, as FetchAndShowRewardedVideo does.
Routine RewardedVideoPresenter::ShowRewardedVideo(RewardedVideoParameters parameters,
                                                  std::function<void(bool)> completed)
{
    // Copied out because the placement is needed by the provider search, the show call and the
    // failure event.
    const AdGroupContext placement = parameters.adGroupContext;
    const Ref<IRewardedVideoProvider> provider = FirstReadyProvider(
        providers, [](IRewardedVideoProvider& each) { return each.AreVideosEnabled(); },
        [&](IRewardedVideoProvider& each) { return each.IsVideoAvailableForContext(placement); }, "rewarded video");
    if (!provider)
    {
        Log::Warning(AdsLogCategory, "Failed showing rewarded video, no provider had a rewarded video available.");
        // The caller still hears that no reward is due. The failed event isn't raised on this
        // path, because no provider was asked to show anything.
        if (completed)
            completed(false);
        co_return;
    }

    const std::string name = provider->AdProviderDisplayName();
    // Registered before the flag is set and the music is paused, so that leaving the routine
    // undoes both, however it ends.
    co_yield Fiber::OnExit{[this] {
        music->ResumeMusic();
        isPlayingVideo = false;
    }};
    isPlayingVideo = true;
    music->PauseMusic();
    struct Flags
    {
        bool shown = false, completed = false;
    };
    // Shared ownership lets both callbacks write the flags and this routine read them afterwards,
    // even if the provider keeps or copies the callbacks.
    const auto flags = std::make_shared<Flags>();
    Log::Info(AdsLogCategory, [&] { return "Showing rewarded video for provider " + name + "."; });
    co_yield provider->ShowVideo(
        placement,
        [this, provider, parameters, flags](VideoImpressionParameters impression) {
            VideoStarted(provider, parameters, impression.uniqueIdentifier);
            flags->shown = true;
        },
        [this, provider, parameters, flags, completed](VideoCompletedParameters completion) {
            // The caller hears the outcome before VideoCompleted records it. A cool-down query
            // made inside this callback therefore doesn't yet count the video.
            if (completed)
                completed(completion.didComplete);
            VideoCompleted(provider, parameters, completion);
            flags->completed = completion.didComplete;
        });
    // Balances the push made in VideoStarted. It must come after the show routine has ended, so
    // that the resume handling covers the whole time the ad was open.
    sessionHandler->PopIgnoreNextOnResumeEventIfNoNewIntent();
    // Success needs both an opening and a full watch. A video that opened but was closed early
    // leaves completed false, so the failed event is raised, as it is when the provider ends
    // without calling either callback.
    if (!flags->shown || !flags->completed)
        failedEvent.Raise({name, placement.value});
}

void RewardedVideoPresenter::VideoStarted(const Ref<IRewardedVideoProvider>& provider,
                                          const RewardedVideoParameters& parameters,
                                          const std::string& uniqueIdentifier)
{
    const std::string name = provider->AdProviderDisplayName();
    // Pushed when the video has actually opened, not when it is requested, and before listeners
    // hear of the impression.
    sessionHandler->PushIgnoreNextOnResumeEventIfNoNewIntent();
    Log::Info(AdsLogCategory, [&] { return "Started rewarded video for provider " + name + "."; });
    analytics->LogVideoImpression(parameters, name, uniqueIdentifier);
    impressionEvent.Raise({name, parameters.adGroupContext.value});
}

void RewardedVideoPresenter::VideoCompleted(const Ref<IRewardedVideoProvider>& provider,
                                            const RewardedVideoParameters& parameters,
                                            const VideoCompletedParameters& completion)
{
    const std::string name = provider->AdProviderDisplayName();
    Log::Info(AdsLogCategory, [&] {
        return fmt::format("Completed rewarded video with completed:{} for provider {}.",
                           completion.didComplete ? "True" : "False", name);
    });
    // A video closed early is only logged. It starts no cool-down, doesn't use up the daily limit
    // and sends no completion to analytics.
    if (!completion.didComplete)
        return;
    analytics->LogVideoCompleted(parameters, name, completion.uniqueIdentifier, completion.forceCloseReason);
    // Recorded before the event is raised, so listeners that query the placement already see the
    // new cool-down and count.
    coolDowns->VideoWasCompleted(parameters.adGroupContext);
    completedEvent.Raise({name, parameters.adGroupContext.value});
}

Routine RewardedVideoPresenter::FetchAndShowRewardedVideo(RewardedVideoParameters parameters,
                                                          std::function<void(bool)> completed, int timeoutSeconds)
{
    // Loading is requested only when nothing can be shown now. The request is also made when a
    // requirement or the cool-down is what stands in the way.
    if (!CanShowRewardedVideo(parameters.adGroupContext))
        RequestVideo();
    // The predicate refers to the parameters by reference, which works because this routine holds
    // them while it waits and moves them on only afterwards.
    co_yield WaitForAd(clock, timeoutSeconds,
                       [this, &parameters] { return CanShowRewardedVideo(parameters.adGroupContext); });
    // The wait can end by timeout as well as by success, so the condition is checked again before
    // showing.
    if (!CanShowRewardedVideo(parameters.adGroupContext))
        co_return;
    co_yield ShowRewardedVideo(std::move(parameters), std::move(completed));
}

void RegisterRewardedVideoTypes(TypeModule& module)
{
    // These keys shape the JSON text that RewardedVideoParameters makes from its rewards, so
    // renaming one changes what every reader of that text must expect.
    module.Add<RewardedVideoReward>("VelmoraModules.Ads.RewardedVideo.RewardedVideoReward")
        .Json("Type", &RewardedVideoReward::itemType)
        .Json("Amount", &RewardedVideoReward::amount);
    // These keys are written to the device. Renaming one would leave that value unread in records
    // saved earlier, losing the cool-down or the day's count.
    module.Add<RewardedVideoPersistedData>("VelmoraModules.Ads.RewardedVideo.RewardedVideoPersistedData")
        .Json("lastPlayedDate", &RewardedVideoPersistedData::lastPlayedDate)
        .Json("totalPlayedToday", &RewardedVideoPersistedData::totalPlayedToday);
}

} // namespace fizzmere::ads
