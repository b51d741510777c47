/*
 * Chooses a provider for each interstitial, shows its ad and reports what happened.
 * ShowInterstitial checks the requirements against the stored record, takes the first enabled
 * provider with an ad and waits for its routine. The provider's two callbacks lead to
 * InterstitialStarted and InterstitialCompleted, which write analytics and raise events;
 * completion also updates the record that the next check reads. FetchAndShowInterstitial puts a
 * request and a bounded wait in front of the same path.
 */
#include "ads/rules/InterstitialPresenter.h"

#include "ads/rules/AdAnalytics.h"
#include "ads/rules/AdProviders.h"
#include "ads/rules/AdsLog.h"
#include "core/types/TypeRegistry.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>

namespace fizzmere::ads {

using runtime::Log;

void InterstitialPresenter::Register(Ref<IInterstitialProvider> provider)
{
    // Keeps the list sorted for ShowInterstitial, which takes the first match: priorities 5 and
    // then 10 are asked as 10, 5.
    InsertByPriority(providers, std::move(provider));
}

bool InterstitialPresenter::IsInterstitialAvailable() const
{
    return std::ranges::any_of(providers, [](const auto& provider) { return provider->IsInterstitialAvailable(); });
}

bool InterstitialPresenter::IsInterstitialAvailableForProvider(const std::string& displayName) const
{
    const Ref<IInterstitialProvider> provider = FindByDisplayName(providers, displayName);
    return provider && provider->AreInterstitialsEnabled() && provider->IsInterstitialAvailable();
}

void InterstitialPresenter::RegisterRequirement(Ref<IInterstitialRequirement> requirement)
{
    requirements.push_back(std::move(requirement));
}

void InterstitialPresenter::RequestInterstitial()
{
    RequestFromEnabled(
        providers, [](IInterstitialProvider& each) { return each.AreInterstitialsEnabled(); },
        [](IInterstitialProvider& each) { each.RequestInterstitial(); });
}

bool InterstitialPresenter::InterstitialRequirementsAreMet() const
{
    const InterstitialProviderManagerData& data = storage->GetData();
    // Stops at the first requirement that fails, and holds when none is registered.
    return std::ranges::all_of(requirements,
                               [&](const auto& requirement) { return requirement->RequirementIsMet(data); });
}

Routine InterstitialPresenter::ShowInterstitial()
{
    if (!InterstitialRequirementsAreMet())
    {
        Log::Warning(AdsLogCategory, "Could not show interstitials as requirements are not met.");
        co_return;
    }
    const Ref<IInterstitialProvider> provider = FirstReadyProvider(
        providers, [](IInterstitialProvider& each) { return each.AreInterstitialsEnabled(); },
        [](IInterstitialProvider& each) { return each.IsInterstitialAvailable(); }, "interstitials");
    if (!provider)
    {
        sessionHandler->PopIgnoreNextOnResumeEventIfNoNewIntent();
        Log::Warning(AdsLogCategory, "Failed showing interstitial, no provider had an interstitial available.");
        co_return;
    }

    const std::string name = provider->AdProviderDisplayName();
    // Pushed before the ad opens, so that the return from it is already covered.
    sessionHandler->PushIgnoreNextOnResumeEventIfNoNewIntent();
    struct Flags
    {
        bool shown = false, completed = false;
    };
    // Owned jointly with the callbacks, so the flags stay valid for as long as the provider keeps
    // either of them.
    const auto flags = std::make_shared<Flags>();
    Log::Info(AdsLogCategory, [&] { return "Showing interstitial for " + name; });
    // The callbacks hold the presenter by plain pointer, so it must outlive the provider's use of
    // them.
    co_yield provider->ShowInterstitial(
        [this, provider, flags](InterstitialImpressionParameters parameters) {
            InterstitialStarted(provider, parameters.uniqueIdentifier);
            flags->shown = true;
        },
        [this, provider, flags](InterstitialCompletedParameters parameters) {
            InterstitialCompleted(provider, parameters.didForceClose, parameters.uniqueIdentifier);
            flags->completed = true;
        });
    // Judged only after the provider's routine has ended. An ad that opened but never reported
    // closing raises both the impression and the failed event.
    if (!flags->shown || !flags->completed)
        failed.Raise(name);
}

void InterstitialPresenter::InterstitialStarted(const Ref<IInterstitialProvider>& provider,
                                                const std::string& uniqueIdentifier)
{
    const std::string name = provider->AdProviderDisplayName();
    Log::Info(AdsLogCategory, [&] { return "Started interstitial for " + name; });
    analytics->LogInterstitialImpression(name, uniqueIdentifier);
    impression.Raise(name);
}

void InterstitialPresenter::InterstitialCompleted(const Ref<IInterstitialProvider>& provider, bool didForceClose,
                                                  const std::string& uniqueIdentifier)
{
    const std::string name = provider->AdProviderDisplayName();
    Log::Info(AdsLogCategory, [&] { return "Completed interstitial for " + name; });
    analytics->LogInterstitialCompleted(name, uniqueIdentifier, didForceClose);
    // Counts the ad on closing, so the cool-down runs from the close and not from the opening.
    // Comes before the event, so that a handler reading the total sees this ad included.
    storage->RegisterInterstitialShown();
    completed.Raise(name);
}

Routine InterstitialPresenter::FetchAndShowInterstitial(int timeoutSeconds)
{
    if (!IsInterstitialAvailable())
        RequestInterstitial();
    // Ends as soon as an ad is there. With a timeout of 0 the deadline is already reached and no
    // frame is waited.
    co_yield WaitForAd(clock, timeoutSeconds, [this] { return IsInterstitialAvailable(); });
    // Runs after a timeout as well; the requirements are first checked here, not before the
    // request or the wait.
    co_yield ShowInterstitial();
}

void RegisterInterstitialTypes(TypeModule& module)
{
    // These names are the keys of the stored record, so renaming one would cut the game off from
    // values already saved on devices.
    module.Add<InterstitialProviderManagerData>("VelmoraModules.Ads.Interstitial.InterstitialProviderManagerData")
        .Json("LastInterstitialShown", &InterstitialProviderManagerData::lastInterstitialShown)
        .Json("TotalInterstitialsShown", &InterstitialProviderManagerData::totalInterstitialsShown)
        .Json("InterstitialsShownToday", &InterstitialProviderManagerData::interstitialsShownToday);
}

} // namespace fizzmere::ads
