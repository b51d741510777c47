#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>

namespace fizzmere::purchases::iap {

/// What the store said about one transaction. Made once, never changed.
class ITransactionData : public virtual Object
{
public:
    const std::string& ProductId() const { return productId; }

    /// Tells one transaction from another. Empty only for an outcome without a transaction.
    const std::string& Id() const { return id; }

    /// Sent for validation on the server; never written to the log, like the signature and the info.
    const std::string& Receipt() const { return receipt; }
    const std::string& Signature() const { return signature; }

    /// None where the store has none.
    const std::optional<std::string>& OrderId() const { return orderId; }
    const std::optional<std::string>& Info() const { return info; }

protected:
    std::string productId;
    std::string id;
    std::string receipt;
    std::string signature;
    std::optional<std::string> orderId;
    std::optional<std::string> info;
};

/// What every failed, cancelled or refused purchase carries: six empty texts.
class EmptyTransactionData final : public ITransactionData
{
public:
    EmptyTransactionData();
};

/// From the purchasing package's receipt of an Android purchase. A member that the receipt lacks reads as empty,
/// and a missing order id as none.
class GooglePlayTransactionData final : public ITransactionData
{
public:
    GooglePlayTransactionData(std::string productId, const std::string& receipt);
};

} // namespace fizzmere::purchases::iap
