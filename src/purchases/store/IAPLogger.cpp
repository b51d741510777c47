/*
 * Passes each purchase message to the runtime log as a callback that captures the text by
 * reference.
 */
#include "purchases/store/IAPLogger.h"

namespace fizzmere::purchases::iap {

using runtime::Log;

void IAPLogger::Log(std::string message)
{
    // Before "::" a function name is ignored, so Log means runtime::Log here, not this method.
    Log::Debug(InAppPurchaseCategory, [&] { return message; });
}

void IAPLogger::Error(std::string message)
{
    Log::Error(InAppPurchaseCategory, [&] { return message; });
}

void IAPLogger::Warning(std::string message)
{
    Log::Warning(InAppPurchaseCategory, [&] { return message; });
}

} // namespace fizzmere::purchases::iap
