#pragma once

#include "ads/rules/InterstitialContracts.h"

// The development interstitial: a plain view of the game in place of the network's ad, for development without the
// ad network. It stays until its exit button.

namespace fizzmere::ads::mediation {

class IViewControllerFactory;

class EditorInterstitialProvider final : public IInterstitialProvider
{
public:
    explicit EditorInterstitialProvider(Ref<IViewControllerFactory> viewControllerFactory);

    bool isInterstitialAvailable = true;

    bool IsInterstitialAvailable() const override { return isInterstitialAvailable; }
    bool IsRequestingInterstitial() const override { return false; }
    void RequestInterstitial() override {}
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorInterstitial"; }
    bool AreInterstitialsEnabled() const override { return true; }
    Routine ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted) override;

private:
    Ref<IViewControllerFactory> viewControllerFactory;
};

} // namespace fizzmere::ads::mediation
