#pragma once

#include "purchases/store/StoreContracts.h"

namespace fizzmere::purchases::iap {

class IIAPLogger;
class IProducts;

/// The store's roles without a platform store: it answers from the configured catalogue, and every purchase ends at
/// once with a preset outcome. Nothing in the game as composed chooses it.
class DevelopmentStoreInitializer final : public IStoreInitializer
{
public:
    Routine WaitForStoreInitialization(float maxWaitTime, Ref<EnumeratorResult<Result>> result) override;

    void Initialize() {}
    bool IsInitialized() const { return true; }
    void Destroy() {}
    const Ref<InitializerStatus>& Status() const { return status; }

private:
    Ref<InitializerStatus> status = New<InitializerStatus>();
};

/// Its ids are all empty, and it names no product.
class DevelopmentStoreTransactionData final : public ITransactionData
{
public:
    DevelopmentStoreTransactionData();
};

class DevelopmentProductsRequest final : public IStoreProductsRequest
{
public:
    explicit DevelopmentProductsRequest(Ref<IProducts> products) : products(std::move(products)) {}

    /// Every configured product, whatever was expected.
    Routine Execute(std::vector<std::string> expectedProductIds,
                    Ref<EnumeratorResult<RequestProductsResult>> result) override;

private:
    Ref<IProducts> products;
};

/// Also the store's event listener: each purchase raises a success, whatever outcome it returns.
class DevelopmentPurchaseRequest final : public IStorePurchaseRequest, public IStoreEventListener
{
public:
    explicit DevelopmentPurchaseRequest(Ref<IIAPLogger> logger);

    Routine Execute(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) override;

    void SetReturnPurchaseStatus(PurchaseStatus status) { returnStatus = status; }

    /// As if the store delivered a purchase of the product outside any request.
    void TriggerPurchaseSucceededEvent(const Ref<InAppProduct>& product);

private:
    Ref<IIAPLogger> logger;
    PurchaseStatus returnStatus = PurchaseStatus::Succeeded;
};

/// Hands out its one products request and its one purchase request, on every call.
class DevelopmentRequestFactory final : public IStoreRequestFactory
{
public:
    DevelopmentRequestFactory(Ref<DevelopmentProductsRequest> productsRequester,
                              Ref<DevelopmentPurchaseRequest> purchaseRequester)
        : productsRequester(std::move(productsRequester)), purchaseRequester(std::move(purchaseRequester))
    {}

    Ref<IStoreProductsRequest> CreateProductsRequest() override { return productsRequester; }
    Ref<IStorePurchaseRequest> CreatePurchaseRequest() override { return purchaseRequester; }

private:
    Ref<DevelopmentProductsRequest> productsRequester;
    Ref<DevelopmentPurchaseRequest> purchaseRequester;
};

} // namespace fizzmere::purchases::iap
