#pragma once

#include "ads/mediation/MediationSettings.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ads {

class IInterstitialPresenter;

/// Whether the game wants interstitials at all.
class IInterstitialAvailabilityProvider : public virtual Object
{
public:
    virtual bool AreInterstitialsEnabled() const = 0;
};

/// The game always does.
class InterstitialAvailabilityProvider final : public IInterstitialAvailabilityProvider
{
public:
    bool AreInterstitialsEnabled() const override { return true; }
};

/// Rewarded videos always; interstitials as the game wants them.
class ExternalAdsAvailabilityProvider final : public mediation::IAdAvailabilityProvider
{
public:
    explicit ExternalAdsAvailabilityProvider(Ref<IInterstitialAvailabilityProvider> interstitials)
        : interstitials(std::move(interstitials))
    {}

    bool AreRewardedVideosEnabled() const override { return true; }
    bool AreInterstitialsEnabled() const override { return interstitials->AreInterstitialsEnabled(); }

private:
    Ref<IInterstitialAvailabilityProvider> interstitials;
};

/// Decides when the game tries an interstitial, and runs it on a fiber of its own.
class IInterstitialController : public virtual Object
{
public:
    /// Nothing runs on the controller's fiber.
    virtual bool IsTerminated() const = 0;
    virtual void TryShowInterstitial() = 0;
    /// Never on the first try of a process.
    virtual bool CanShowInterstitial() = 0;
    /// Shows one and then asks for the next.
    virtual void ShowInterstitial() = 0;
};

class InterstitialController final : public IInterstitialController
{
public:
    InterstitialController(Ref<IInterstitialPresenter> presenter, Ref<IInterstitialAvailabilityProvider> availability);

    bool IsTerminated() const override;
    void TryShowInterstitial() override;
    bool CanShowInterstitial() override;
    void ShowInterstitial() override;

private:
    Ref<IInterstitialPresenter> presenter;
    Ref<IInterstitialAvailabilityProvider> availability;
    Ref<Fiber> fiber;
    bool hasAvoidedFirstTime = false;
};

} // namespace fizzmere::ads
