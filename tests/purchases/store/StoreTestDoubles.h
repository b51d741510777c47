/*
 * Answers the store's contracts from public fields that a test fills in, and counts or keeps what
 * was asked. The routines read these fields while they run, so a test can clear silent or
 * holdPurchase during a wait and the routine goes on. Timeouts follow the game's clock and pass
 * only as frames are stepped.
 */
#pragma once

#include "engine/time/Clock.h"
#include "foundation/fibers/Fiber.h"
#include "purchases/store/ActivePurchaseContracts.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/StoreContracts.h"

#include <functional>

// Scripted stand-ins for the platform store's side, which the store reaches only through its contracts.
namespace fizzmere::purchases::iap::doubles {

/// Counts down in the game's simulated time.
class StepTimeout final : public ITimeout
{
public:
    // A new call replaces the old end, so one object can serve several waits in turn.
    void CountDownSeconds(float seconds) override { end = Clock::UtcNow() + TimeSpan::FromSeconds(seconds); }
    bool TimedOut() const override { return Clock::UtcNow() >= end; }

private:
    DateTime end;
};

/// Answers after `frames` frames, or never while `silent`.
class ScriptedInitializer final : public IStoreInitializer
{
public:
    // Without silent the loop is skipped and the answer is there at the first step, before any
    // frame has passed.
    Routine WaitForStoreInitialization(float timeoutSeconds, Ref<EnumeratorResult<Result>> result) override
    {
        ++calls;
        const DateTime end = Clock::UtcNow() + TimeSpan::FromSeconds(timeoutSeconds);
        while (silent && Clock::UtcNow() < end)
            co_yield NextFrame;
        // Checked again after the loop, so a test that clears silent during the wait gets the
        // normal answer instead of the timeout.
        if (silent)
            result->value = {.succeeded = false, .error = "Initialization timed out."};
        else
            result->value = error ? Result{false, error} : Result{true, std::nullopt};
    }

    bool silent = false;
    // Unset means that initialization succeeds; any text makes it fail with that text.
    std::optional<std::string> error;
    int calls = 0;
};

/// The store's answers to product and purchase requests, each after a frame.
class ScriptedRequests final : public IStoreRequestFactory
{
public:
    struct Products final : IStoreProductsRequest
    {
        // Keeps a plain pointer to the factory, which must outlive its requests.
        explicit Products(ScriptedRequests& owner) : owner(&owner) {}

        Routine Execute(std::vector<std::string> expected, Ref<EnumeratorResult<RequestProductsResult>> result) override
        {
            owner->expectedProductIds = expected;
            ++owner->productRequests;
            // With productFrames at 0 the answer comes in the same step as the request.
            for (int frame = 0; frame < owner->productFrames; ++frame)
                co_yield NextFrame;
            result->value = owner->productsAnswer;
        }

        ScriptedRequests* owner;
    };

    struct Purchase final : IStorePurchaseRequest
    {
        explicit Purchase(ScriptedRequests& owner) : owner(&owner) {}

        Routine Execute(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) override
        {
            // Counted before the first wait, so a test can step until the count is 1 and find the
            // purchase still running.
            ++owner->purchaseRequests;
            co_yield NextFrame;
            while (owner->holdPurchase)
                co_yield NextFrame;
            result->value = owner->purchaseAnswer;
            // The session is created during the purchase, so its id can't be part of the scripted
            // answer and is stamped on here.
            result->value.sessionId = session->Id();
        }

        ScriptedRequests* owner;
    };

    Ref<IStoreProductsRequest> CreateProductsRequest() override { return New<Products>(*this); }
    Ref<IStorePurchaseRequest> CreatePurchaseRequest() override { return New<Purchase>(*this); }

    // Succeeds without any products by default; a test must add those that the store is to know.
    RequestProductsResult productsAnswer{{true, ""}, {}};
    int productFrames = 1;
    PurchaseResult purchaseAnswer;
    bool holdPurchase = false;
    std::vector<std::string> expectedProductIds;
    int productRequests = 0;
    int purchaseRequests = 0;
};

class MemoryActivePurchases final : public IActivePurchases
{
public:
    // Adding a product that is already active changes nothing, so one Remove is enough to clear
    // it.
    void Add(const std::string& identifier) override
    {
        if (!HasActivePurchase(identifier))
            identifiers.push_back(identifier);
    }
    void Remove(const std::string& identifier) override { std::erase(identifiers, identifier); }
    bool HasActivePurchase(const std::string& identifier) const override
    {
        return std::ranges::find(identifiers, identifier) != identifiers.end();
    }

    std::vector<std::string> identifiers;
};

// Records completions without observers: registering one has no effect, and the count stays 0.
class RecordingCompletions final : public IActivePurchaseCompletedNotifier
{
public:
    int ObserverCount() const override { return 0; }
    void Register(Ref<IActivePurchaseCompletedObserver>) override {}
    void NotifyAll(const Ref<InAppProduct>& product, const PurchaseResult& result) override
    {
        // Recorded before the callback runs, so onCompleted already finds the new entry.
        completed.push_back({product->Identifier(), result});
        if (onCompleted)
            onCompleted();
    }

    std::vector<std::pair<std::string, PurchaseResult>> completed;
    std::function<void()> onCompleted;
};

// The price is text, as the store sends it. The formatted price is fixed and does not follow it:
// "19.99" still shows as 0,99 €.
inline ProductStoreInfo StoreInfo(std::string identifier, std::string price = "0.99", std::string title = "Store title")
{
    return {.productIdentifier = std::move(identifier),
            .title = std::move(title),
            .description = "",
            .price = std::move(price),
            .currencySymbol = "€",
            .currencyCode = "EUR",
            .formattedPrice = "0,99 €"};
}

// Uses USD where StoreInfo uses EUR, so a test can tell from the currency which of the two a value
// came from.
inline InAppProductVelmoraInfo Configured(std::string identifier, double price = 0.99)
{
    return {.identifier = std::move(identifier),
            .title = "Configured title",
            .price = price,
            .currencyCode = "USD",
            .formattedPrice = "$0.99"};
}

} // namespace fizzmere::purchases::iap::doubles
