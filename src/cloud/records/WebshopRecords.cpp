#include "cloud/records/WebshopRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterWebshopRecords(TypeModule& module)
{
    AddRecord<WebshopProduct>(module, "WebshopProduct")
        .Json("network", &WebshopProduct::network)
        .Json("transactionId", &WebshopProduct::transactionId)
        .Json("productId", &WebshopProduct::productId);
    AddRecord<GetProductsResult>(module, "GetProductsResult").Json("products", &GetProductsResult::products);
    AddRecord<RedeemProductsParameters>(module, "RedeemProductsParameters")
        .Base<NullParameters>()
        .Json("products", &RedeemProductsParameters::products);
    AddRecord<RedeemProductsResult>(module, "RedeemProductsResult")
        .Json("redeemedCount", &RedeemProductsResult::redeemedCount);
}

} // namespace fizzmere::cloud
