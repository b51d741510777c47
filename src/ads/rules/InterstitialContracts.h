#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "core/time/DateTime.h"

#include <functional>
#include <string>

// What an interstitial source offers the presenter, and what the presenter offers the game.

namespace fizzmere::ads {

/// Handed over by a provider when an interstitial opens.
struct InterstitialImpressionParameters
{
    std::string uniqueIdentifier;
};

/// Handed over by a provider when an interstitial closes.
struct InterstitialCompletedParameters
{
    /// The ad failed to close by itself and was closed so that play could go on.
    bool didForceClose = false;
    std::string uniqueIdentifier;
};

/// One source of interstitials. Called on the main thread only.
class IInterstitialProvider : public virtual Object
{
public:
    using Started = std::function<void(InterstitialImpressionParameters)>;
    using Completed = std::function<void(InterstitialCompletedParameters)>;

    /// An ad is loaded and can be shown now.
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRequestingInterstitial() const = 0;
    /// Starts loading unless an ad is loaded or loading.
    virtual void RequestInterstitial() = 0;
    /// Higher is asked first.
    virtual int Priority() const = 0;
    /// The name in events and analytics.
    virtual std::string AdProviderDisplayName() const = 0;
    virtual bool AreInterstitialsEnabled() const = 0;

    /// Calls `started` when the ad opens and `completed` when it closes, both before the routine ends; a provider that
    /// cannot show ends without calling either. Either may be empty.
    virtual Routine ShowInterstitial(Started started, Completed completed) = 0;
};

/// What the device remembers of the interstitials it showed ("Interstitial", "ProviderManagerData").
struct InterstitialProviderManagerData
{
    /// UTC; the minimum date until the first one.
    DateTime lastInterstitialShown = DateTime::MinValue();
    int totalInterstitialsShown = 0;
    /// Those of the UTC day of lastInterstitialShown.
    int interstitialsShownToday = 0;
};

/// One rule that must hold before an interstitial is shown.
class IInterstitialRequirement : public virtual Object
{
public:
    virtual bool RequirementIsMet(const InterstitialProviderManagerData& data) const = 0;
};

/// The one place that decides whether an interstitial may be shown now, and shows it.
class IInterstitialPresenter : public virtual Object
{
public:
    /// A provider that is already registered throws.
    virtual void Register(Ref<IInterstitialProvider> provider) = 0;
    /// Any provider has an ad, enabled or not.
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsInterstitialAvailableForProvider(const std::string& displayName) const = 0;
    virtual void RegisterRequirement(Ref<IInterstitialRequirement> requirement) = 0;
    /// Asks every enabled provider to load one.
    virtual void RequestInterstitial() = 0;
    /// Shows one through the first enabled provider that has one, if the requirements hold.
    virtual Routine ShowInterstitial() = 0;
    virtual bool InterstitialRequirementsAreMet() const = 0;
    /// Waits up to `timeoutSeconds` for an ad, then shows whatever there is.
    virtual Routine FetchAndShowInterstitial(int timeoutSeconds) = 0;
};

class IInterstitialPresenterDataProvider : public virtual Object
{
public:
    virtual int TotalInterstitialsShown() const = 0;
};

/// Each handler receives the provider's display name.
class IInterstitialEvents : public virtual Object
{
public:
    virtual Event<std::string>& OnInterstitialCompleted() = 0;
    virtual Event<std::string>& OnInterstitialImpression() = 0;
    /// A provider was asked and ended without opening and closing its ad.
    virtual Event<std::string>& OnInterstitialFailed() = 0;
};

} // namespace fizzmere::ads
