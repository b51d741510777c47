#pragma once

#include "ads/rules/AdContracts.h"
#include "ads/rules/InterstitialContracts.h"

namespace fizzmere::runtime {
class IVelmoraDateTime;
template <class T>
class ILocalStorageObject;
} // namespace fizzmere::runtime

// What the device remembers of the interstitials it showed, and the limits that read it.

namespace fizzmere::ads {

class IAdConfigurationProvider;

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

} // namespace fizzmere::ads
