/*
 * Declares the object that gathers interstitial providers and requirements and answers whether,
 * and through which of them, an ad can be shown. One instance serves three interfaces, so the
 * calls that show ads, the availability queries and the event subscriptions share the same lists
 * and events. Providers and requirements come in through the two register calls, while the shown
 * total is read from storage and not kept here.
 */
#pragma once

#include "ads/rules/InterstitialLimits.h"

#include <vector>

// Shows an interstitial at the moments that ask for one, when every limit allows it.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
// A forward declaration is enough while the class is used only through Ref; code that calls the
// clock needs its full definition.
class IVelmoraDateTime;
}

namespace fizzmere::ads {

class IInterstitialAnalytics;

class InterstitialPresenter final : public IInterstitialPresenter,
                                    public IInterstitialPresenterDataProvider,
                                    public IInterstitialEvents
{
public:
    InterstitialPresenter(Ref<IInterstitialsStorage> storage, Ref<runtime::IVelmoraDateTime> clock,
                          Ref<IInterstitialAnalytics> analytics, Ref<ISessionHandler> sessionHandler)
        : storage(std::move(storage)),
          clock(std::move(clock)),
          analytics(std::move(analytics)),
          sessionHandler(std::move(sessionHandler))
    {}

    void Register(Ref<IInterstitialProvider> provider) override;
    bool IsInterstitialAvailable() const override;
    bool IsInterstitialAvailableForProvider(const std::string& displayName) const override;
    void RegisterRequirement(Ref<IInterstitialRequirement> requirement) override;
    void RequestInterstitial() override;
    Routine ShowInterstitial() override;
    /// Asks in registration order and stops at the first that is not met.
    bool InterstitialRequirementsAreMet() const override;
    Routine FetchAndShowInterstitial(int timeoutSeconds) override;

    // Reads through to storage at each call, so the presenter has no count of its own to keep in
    // step. It dereferences storage unchecked, so the constructor must be given one.
    int TotalInterstitialsShown() const override { return storage->GetTotalInterstitialsShown(); }

    // The three accessors return references to members, so a caller must not use one after the
    // presenter is gone.
    Event<std::string>& OnInterstitialCompleted() override { return completed; }
    Event<std::string>& OnInterstitialImpression() override { return impression; }
    Event<std::string>& OnInterstitialFailed() override { return failed; }

private:
    void InterstitialStarted(const Ref<IInterstitialProvider>& provider, const std::string& uniqueIdentifier);
    void InterstitialCompleted(const Ref<IInterstitialProvider>& provider, bool didForceClose,
                               const std::string& uniqueIdentifier);

    Ref<IInterstitialsStorage> storage;
    Ref<runtime::IVelmoraDateTime> clock;
    Ref<IInterstitialAnalytics> analytics;
    Ref<ISessionHandler> sessionHandler;
    /// Highest priority first.
    std::vector<Ref<IInterstitialProvider>> providers;
    std::vector<Ref<IInterstitialRequirement>> requirements;
    Event<std::string> completed, impression, failed;
};

void RegisterInterstitialTypes(TypeModule& module);

} // namespace fizzmere::ads
