#pragma once

#include "core/object/Event.h"
#include "platform/store/PurchasingPackage.h"

#include <optional>
#include <string>
#include <vector>

// The stand-in for the phone's app store, which sells the game's catalogue from a book of transactions on the disk.

namespace fizzmere::platform {

/// What the player does in the store's payment dialog. Hold keeps the dialog open until AnswerHeld.
enum class StoreAnswer
{
    Approve,
    Cancel,
    Fail,
    Defer,
    Hold,
};

enum class StoreInitialization
{
    Ok,
    Fail,
    Silent,
};

/// The moments of a purchase at which a test may end the process.
enum class StoreStep
{
    Dialog,
    Charged,
    Delivered,
    ConfirmationAsked,
    Finished,
};

std::string NameOf(StoreStep step);
std::optional<StoreStep> StoreStepNamed(std::string_view name);

/// The phone's store, played by this process. Its truth is the book of transactions in the data folder's
/// "store-account/", which it writes at each change; the game's own records never count. It sells the products of the
/// resource "Platform/StoreCatalogue". A purchase covers the game while its dialog is open.
class StoreStandIn final : public IPurchasingPackage, public IStoreController
{
public:
    /// Shows the payment dialog and returns the caption of the pressed button ("Buy", "Pay later", "Cancel"), or
    /// nothing when it was dismissed, which cancels.
    using Presenter = std::function<std::optional<std::string>(const std::string& title, const std::string& message,
                                                               const std::vector<std::string>& buttons)>;

    static StoreStandIn& Instance();

    /// Without a presenter, the dialog answers as the script says.
    static void SetPresenter(Presenter presenter);

    /// For the purchases from now on.
    StoreAnswer answer = StoreAnswer::Approve;

    /// For the next initialization.
    StoreInitialization initialization = StoreInitialization::Ok;

    /// Raised with the step and the product, after the book holds what the step did.
    Event<StoreStep, const std::string&> StepReached;

    /// Answers the dialog that Hold keeps open; false when none is.
    bool AnswerHeld(StoreAnswer heldAnswer);

    /// Charges every transaction that waits for an approval. The game hears of it at once if the store is
    /// initialized in this process, else at its next initialization.
    void ApproveDeferred();
    void DeclineDeferred();

    /// Delivers every charged, unfinished transaction again.
    void Restore();

    /// A charged transaction that no purchase asked for. False for a product that the store does not sell.
    bool Gift(const std::string& productId);

    int Charged() const;
    int Unconfirmed() const;
    int Awaiting() const;
    bool IsInitialized() const { return isInitialized; }

    void StartServices() override;
    bool HaveServicesStarted() const override;
    void Initialize(Weak<IStoreListener> listener, std::vector<StoreProductDefinition> products) override;

    void InitiatePurchase(const std::string& productId) override;
    void FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> success,
                                 std::function<void(InitializationFailureReason)> failure) override;
    std::vector<StoreProduct> Products() const override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    struct Transaction
    {
        enum class State
        {
            Awaiting,
            Paid,
            Finished,
            Declined,
        };

        std::string token;
        std::string orderId;
        std::string productId;
        std::int64_t purchaseTime = 0;
        State state = State::Paid;
    };

    /// The transactions of a book's text; none when it holds no list of them. An entry of no known state is left
    /// out.
    static std::optional<std::vector<Transaction>> ReadBook(const std::string& text);

private:
    friend Access;
    StoreStandIn();

    struct Dialog
    {
        std::string productId;
        float secondsLeft = 0;
        bool isHeld = false;
    };

    void Tick();
    void Later(std::function<void()> action);
    void AnswerDialog(StoreAnswer dialogAnswer);
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason, std::string message);
    void Deliver(const std::string& token);
    void DeliverUnfinished();
    void Finish(const std::string& token);
    void AddTransaction(const std::string& productId, Transaction::State state);
    void Reach(StoreStep step, const std::string& productId);

    const StoreProductMetadata* FindOnSale(const std::string& productId) const;
    Transaction* FindTransaction(const std::string& token);
    const Transaction* Unfinished(const std::string& productId, Transaction::State state) const;
    std::string ReceiptOf(const Transaction& transaction) const;
    StoreProduct ProductOf(const std::string& productId) const;
    void LoadBook();
    void WriteBook() const;
    void LoadCatalogue();

    std::vector<std::pair<std::string, StoreProductMetadata>> catalogue;
    std::vector<Transaction> book;
    std::vector<StoreProductDefinition> known;
    Weak<IStoreListener> listener;
    bool servicesStarted = false;
    bool isInitialized = false;
    std::optional<Dialog> dialog;
    std::vector<std::pair<int, std::function<void()>>> actions;
};

} // namespace fizzmere::platform
