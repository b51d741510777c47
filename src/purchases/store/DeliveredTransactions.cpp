/*
 * Gathers finished transactions during a frame and confirms them together at its end. Take fills
 * the waiting list, and ConfirmWaiting flushes the key-value store before it hands the list to the
 * confirmer. A failed write or an absent confirmer leaves the list as it is for a later frame. The
 * static methods share the file-level state below, without locks.
 */
#include "purchases/store/DeliveredTransactions.h"

#include "engine/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageError.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/TransactionData.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

#include <set>
#include <vector>

namespace fizzmere::purchases::iap {
namespace {

struct Taken
{
    std::string productId;
    std::string transactionId;
};

Weak<IPendingPurchaseConfirmer> currentConfirmer;
std::vector<Taken> waiting;
// Ids stay here after confirmation, unlike in the waiting list, so that a repeated delivery is
// still recognised.
std::set<std::string> takenThisRun;

/// At the end of the frame, after every routine of it has stored what it grants.
void ConfirmWaiting()
{
    if (waiting.empty() || !currentConfirmer)
        return;
    try
    {
        KeyValueStore::Flush();
    }
    catch (const StorageError& error)
    {
        // The store delivers them again, so they wait for a write that works.
        runtime::Log::Warning(InAppPurchaseCategory, [&] {
            return fmt::format("[DeliveredTransactions] {} transactions stay unconfirmed until the goods can be "
                               "written: {}",
                               waiting.size(), error.Message());
        });
        return;
    }
    // The list is emptied first, so a transaction taken during a confirmation waits for its own
    // flush.
    for (const Taken& taken : std::exchange(waiting, {}))
        currentConfirmer->ConfirmPendingPurchase(taken.productId, taken.transactionId);
}

} // namespace

void DeliveredTransactions::SetConfirmer(Weak<IPendingPurchaseConfirmer> confirmer)
{
    currentConfirmer = std::move(confirmer);
}

void DeliveredTransactions::Take(const Ref<ITransactionData>& transaction)
{
    static bool hasFrameStep = false;
    if (!transaction || transaction->Id().empty())
        return;
    // The first transaction with an id registers the frame step; later ones must not, or
    // ConfirmWaiting would run several times a frame.
    if (!std::exchange(hasFrameStep, true))
        Engine::AddFrameStep(FramePhase::End, ConfirmWaiting);
    takenThisRun.insert(transaction->Id());
    waiting.push_back({transaction->ProductId(), transaction->Id()});
}

bool DeliveredTransactions::WasTaken(const std::string& transactionId)
{
    return takenThisRun.contains(transactionId);
}

} // namespace fizzmere::purchases::iap
