#pragma once

#include "core/object/Ref.h"

namespace fizzmere::ads {

/// Whether the game wants interstitials at all.
class IInterstitialAvailabilityProvider : public virtual Object
{
public:
    virtual bool AreInterstitialsEnabled() const = 0;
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

} // namespace fizzmere::ads
