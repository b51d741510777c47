#pragma once

#include "core/object/Ref.h"
#include "runtime/logging/Log.h"

#include <string>

// The log of real-money purchases.

namespace fizzmere::purchases::iap {

inline constexpr runtime::Category InAppPurchaseCategory{"IAP"};

/// The catalogue's refresh writes under a name of its own.
inline constexpr runtime::Category InAppPurchasesCategory{"InAppPurchases"};

class IIAPLogger : public virtual Object
{
public:
    virtual void Log(std::string message) = 0;
    virtual void Error(std::string message) = 0;
    virtual void Warning(std::string message) = 0;
};

/// Writes under "IAP": Log at debug level, the others at theirs.
class IAPLogger final : public IIAPLogger
{
public:
    void Log(std::string message) override;
    void Error(std::string message) override;
    void Warning(std::string message) override;
};

} // namespace fizzmere::purchases::iap
