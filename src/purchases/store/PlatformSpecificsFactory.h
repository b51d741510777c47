#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::purchases::iap {

class IActivePurchases;
class IActiveSessionId;
class IIAPLogger;
class IPlatformSpecifics;
class IProducts;

/// Composes the store's platform side once per run: the engine's store adapter over the phone's purchasing package.
class PlatformSpecificsFactory
{
public:
    static Ref<IPlatformSpecifics> CreateSpecifics(Ref<IIAPLogger> logger, Ref<IProducts> products,
                                                   Ref<IActiveSessionId> activeSessionId,
                                                   Ref<IActivePurchases> activePurchases);

    /// The store's name in transaction events: "google".
    static std::string GetAnalyticsIdentifier();
};

} // namespace fizzmere::purchases::iap
