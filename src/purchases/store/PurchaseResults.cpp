/*
 * Builds unsuccessful purchase results and turns the outcome of the store's initialization into a
 * plain Result.
 */
#include "purchases/store/PurchaseResults.h"

#include "core/Error.h"

namespace fizzmere::purchases::iap {

PurchaseResult PurchaseResult::Unsuccessful(PurchaseStatus status, std::string error, std::string sessionId)
{
    // The transaction data is not named here, so its default applies: a new EmptyTransactionData.
    return {.status = status, .error = std::move(error), .sessionId = std::move(sessionId)};
}

Result ToIResult(const Ref<IInitializationResult>& result)
{
    if (dynamic_cast<const InitializationSucceededResult*>(result.Get()))
        return {.succeeded = true};
    // For a null pointer both casts give null, so it ends at the throw.
    if (const auto* failed = dynamic_cast<const InitializationFailedResult*>(result.Get()))
        return {.succeeded = false, .error = failed->errorMessage};
    throw Error(ErrorKind::Argument, "Unknown result type");
}

} // namespace fizzmere::purchases::iap
