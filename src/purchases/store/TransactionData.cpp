/*
 * Fills transaction data either with empty texts or from a Google Play receipt, whose JSON members
 * hold further JSON as text and are unwrapped layer by layer.
 */
#include "purchases/store/TransactionData.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"

namespace fizzmere::purchases::iap {

namespace {

/// A member that holds JSON text of its own. Never empty.
Ref<JsonMap> NestedMap(const Ref<JsonMap>& outer, std::string_view key)
{
    Ref<JsonMap> inner = outer ? ParseJsonMap(outer->GetString(key)) : nullptr;
    // An empty map in place of null lets the constructor read members without checks when a layer
    // is missing or unreadable.
    return inner ? inner : New<JsonMap>();
}

} // namespace

EmptyTransactionData::EmptyTransactionData()
{
    orderId = "";
    info = "";
}

GooglePlayTransactionData::GooglePlayTransactionData(std::string product, const std::string& receiptText)
{
    const Ref<JsonMap> payload = NestedMap(ParseJsonMap(receiptText), "Payload");
    // Kept as raw text beside the parsed form, because the signature is made over the exact text.
    const std::string purchaseData = payload->GetString("json");
    const Ref<JsonMap> purchase = NestedMap(payload, "json");

    productId = std::move(product);
    id = purchase->GetString("purchaseToken");
    receipt = purchaseData;
    signature = payload->GetString("signature");
    // Without this check a missing order id would become a text instead of staying none.
    if (purchase->Contains("orderId"))
        orderId = purchase->GetString("orderId");
    info = purchaseData;
}

} // namespace fizzmere::purchases::iap
