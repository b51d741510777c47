#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::purchases::iap {

class ITransactionData;

/// Finishes, at the platform store, a transaction whose delivery was answered as pending.
class IPendingPurchaseConfirmer : public virtual Object
{
public:
    virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
};

/// The one list of delivered transactions that the game is done with: their goods are granted, or they will never be.
/// The platform store may forget a transaction only once the goods are on disk, so at the end of the frame in which a
/// transaction was taken the preferences are written at once, and only then is each one confirmed. Main thread only.
class DeliveredTransactions
{
public:
    /// The store's adapter; without one, taken transactions wait.
    static void SetConfirmer(Weak<IPendingPurchaseConfirmer> confirmer);

    /// A transaction without an id has nothing to confirm. Taking one twice confirms it once more.
    static void Take(const Ref<ITransactionData>& transaction);

    /// Whether this run has taken it already.
    static bool WasTaken(const std::string& transactionId);
};

} // namespace fizzmere::purchases::iap
