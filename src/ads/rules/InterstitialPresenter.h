#pragma once

#include "ads/rules/AdContracts.h"
#include "ads/rules/InterstitialContracts.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
template <class T>
class ILocalStorageObject;
} // namespace fizzmere::runtime

namespace fizzmere::ads {

class IAdConfigurationProvider;
class IInterstitialAnalytics;

class IInterstitialsStorage : public virtual Object
{
public:
    virtual int GetTotalInterstitialsShown() const = 0;
    /// Counts one more for today and saves at once.
    virtual void RegisterInterstitialShown() = 0;
    virtual const InterstitialProviderManagerData& GetData() const = 0;
};

/// Holds the record in memory for the whole run.
class InterstitialStorage final : public IInterstitialsStorage
{
public:
    InterstitialStorage(Ref<runtime::ILocalStorageObject<InterstitialProviderManagerData>> record,
                        Ref<runtime::IVelmoraDateTime> clock);

    /// Writes a new record if there is none, and forgets yesterday's count.
    void Initialize();

    int GetTotalInterstitialsShown() const override { return data.totalInterstitialsShown; }
    void RegisterInterstitialShown() override;
    const InterstitialProviderManagerData& GetData() const override { return data; }

private:
    void ForgetCountOfAnotherDay();

    Ref<runtime::ILocalStorageObject<InterstitialProviderManagerData>> record;
    Ref<runtime::IVelmoraDateTime> clock;
    InterstitialProviderManagerData data;
};

/// Enough time has passed since the last interstitial.
class InterstitialCooldownRequirement final : public IInterstitialRequirement
{
public:
    InterstitialCooldownRequirement(Ref<IAdConfigurationProvider> configuration, Ref<runtime::IVelmoraDateTime> clock)
        : configuration(std::move(configuration)), clock(std::move(clock))
    {}

    bool RequirementIsMet(const InterstitialProviderManagerData& data) const override;

private:
    Ref<IAdConfigurationProvider> configuration;
    Ref<runtime::IVelmoraDateTime> clock;
};

/// Fewer interstitials than the daily limit on the current UTC day.
class IsUnderDailyInterstitialLimitRequirement final : public IInterstitialRequirement
{
public:
    IsUnderDailyInterstitialLimitRequirement(Ref<IAdConfigurationProvider> configuration,
                                             Ref<runtime::IVelmoraDateTime> clock)
        : configuration(std::move(configuration)), clock(std::move(clock))
    {}

    bool RequirementIsMet(const InterstitialProviderManagerData& data) const override;

private:
    Ref<IAdConfigurationProvider> configuration;
    Ref<runtime::IVelmoraDateTime> clock;
};

class InterstitialNotPayingUserRequirement final : public IInterstitialRequirement
{
public:
    explicit InterstitialNotPayingUserRequirement(Ref<IPayingUserProvider> payingUser)
        : payingUser(std::move(payingUser))
    {}

    bool RequirementIsMet(const InterstitialProviderManagerData& data) const override;

private:
    Ref<IPayingUserProvider> payingUser;
};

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

    int TotalInterstitialsShown() const override { return storage->GetTotalInterstitialsShown(); }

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
