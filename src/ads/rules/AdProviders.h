#pragma once

#include "ads/rules/AdsLog.h"
#include "core/Error.h"
#include "core/object/Ref.h"
#include "core/routine/Routine.h"
#include "core/time/DateTime.h"
#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>
#include <string>
#include <vector>

// The list of ad providers that a presenter asks in turn, highest priority first. Interstitial and rewarded video
// providers both have a priority and a display name.

namespace fizzmere::ads {

/// Keeps the list in priority order, providers of one priority in registration order. Throws for a provider that
/// is registered already.
template <class Provider>
void InsertByPriority(std::vector<Ref<Provider>>& providers, Ref<Provider> provider)
{
    if (std::ranges::find(providers, provider) != providers.end())
        throw Error("Provider " + provider->AdProviderDisplayName() + " already registered");
    providers.push_back(std::move(provider));
    std::ranges::stable_sort(providers, std::greater{}, [](const Ref<Provider>& each) { return each->Priority(); });
}

/// The first provider of that display name; none when no provider has it.
template <class Provider>
Ref<Provider> FindByDisplayName(const std::vector<Ref<Provider>>& providers, const std::string& displayName)
{
    const auto found = std::ranges::find_if(
        providers, [&](const Ref<Provider>& each) { return each->AdProviderDisplayName() == displayName; });
    return found != providers.end() ? *found : Ref<Provider>();
}

/// The first enabled provider that has an ad ready; none when no provider has. Each enabled provider without one is
/// logged, "No {what} were available for provider NAME.".
template <class Provider, class Enabled, class Ready>
Ref<Provider> FirstReadyProvider(const std::vector<Ref<Provider>>& providers, Enabled enabled, Ready ready,
                                 std::string_view what)
{
    for (const Ref<Provider>& provider : providers)
    {
        if (!enabled(*provider))
            continue;
        if (ready(*provider))
            return provider;
        runtime::Log::Info(AdsLogCategory, [&] {
            return "No " + std::string(what) + " were available for provider " + provider->AdProviderDisplayName() +
                   ".";
        });
    }
    return nullptr;
}

/// Asks every enabled provider for a new ad. A provider that registers another while asked is not asked this time.
template <class Provider, class Enabled, class Request>
void RequestFromEnabled(const std::vector<Ref<Provider>>& providers, Enabled enabled, Request request)
{
    for (const Ref<Provider>& provider : std::vector(providers))
        if (enabled(*provider))
            request(*provider);
}

/// Waits a frame at a time until `ready` holds or the clock has run `timeoutSeconds` on.
template <class Ready>
Routine WaitForAd(Ref<runtime::IVelmoraDateTime> clock, int timeoutSeconds, Ready ready)
{
    const DateTime deadline = clock->UtcNow().AddSeconds(timeoutSeconds);
    while (!ready() && clock->UtcNow() < deadline)
        co_yield NextFrame;
}

/// The ads' daily limits count by the UTC day.
inline bool SameUtcDay(DateTime a, DateTime b)
{
    return a.Date() == b.Date();
}

} // namespace fizzmere::ads
