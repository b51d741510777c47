// The names that the store's logs and failures carry for the package's reasons.

#include "platform/store/PurchasingPackage.h"

namespace fizzmere::platform {

// The switch has no default, so a compiler that checks enum switches can point out a new reason
// without a case. Unknown shares the final return with any number outside the enumeration, so the
// result is never empty.
std::string NameOf(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::PurchaseDeferred: return "PurchaseDeferred";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

// Works like the overload above, with AppNotKnown as the fallback: a value cast from an unlisted
// number is also named "AppNotKnown".
std::string NameOf(InitializationFailureReason reason)
{
    switch (reason)
    {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: break;
    }
    return "AppNotKnown";
}

} // namespace fizzmere::platform
