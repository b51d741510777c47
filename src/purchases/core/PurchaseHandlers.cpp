/*
 * Keeps one handler for each class of purchase, keyed by the address of its Type, and supplies the
 * handler for free purchases. Registration must come before a lookup of that class, which
 * otherwise throws.
 */
#include "purchases/core/PurchaseHandlers.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <fmt/format.h>

namespace fizzmere::purchases {

const Type& FreePurchaseHandler::PurchaseType() const
{
    return TypeOf<FreePurchase>();
}

Routine FreePurchaseHandler::Purchase(std::string, Ref<purchases::Purchase>, std::string,
                                      Ref<EnumeratorResult<CompletedPurchaseResult>> result)
{
    // There is nothing to collect, so it succeeds at once; the co_return below makes the function
    // a coroutine.
    result->value = {.success = true};
    co_return;
}

void IPurchaseHandlersRegistry::RegisterPurchaseHandler(Ref<IPurchaseHandler> handler)
{
    const Type& type = handler->PurchaseType();
    // A duplicate leaves the first handler in place. The message uses the type read beforehand,
    // since the handler may already be moved from.
    if (!handlers.emplace(&type, std::move(handler)).second)
        throw Error(ErrorKind::Argument,
                    fmt::format("A purchase handler with currency type `{}` has already been added (Parameter "
                                "'purchaseHandler')",
                                type.FullName()));
}

Ref<IPurchaseHandler> IPurchaseHandlersRegistry::GetPurchaseHandler(const Type& purchaseType) const
{
    if (!handlers.contains(&purchaseType))
        throw Error(
            ErrorKind::Argument,
            fmt::format("Purchase handler with currency type `{}` could not be found (Parameter 'purchaseType')",
                        purchaseType.Name()));
    return handlers.at(&purchaseType);
}

} // namespace fizzmere::purchases
