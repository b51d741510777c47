/*
 * Plays an app store inside the process: a catalogue read from a resource, a timed purchase dialog
 * and a book of transactions saved as JSON. A purchase opens the dialog, Tick counts it down and
 * answers it, and an approved one enters the book as Paid and is delivered to the listener in a
 * later frame. It stays Paid, and is delivered again at each initialization, until the listener
 * completes or confirms it and Finish closes it. Calls to the listener go through Later, so none
 * happens inside the call that caused it. The book is written after each change of state, so a
 * charged purchase outlives a restart.
 */
#include "platform/store/StoreStandIn.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Guid.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "platform/device/Activity.h"
#include "platform/device/Device.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::platform {
namespace {

using State = StoreStandIn::Transaction::State;

// How long the dialog stays up before Tick answers it, in seconds of unscaled time.
constexpr float dialogSeconds = 0.5f;
constexpr std::string_view catalogueResource = "Platform/StoreCatalogue";

// These names are what the saved book holds: after a rename, ReadBook would skip the entries saved
// under the old name. Each state needs a row, because NameOfState dereferences the search result
// without a check.
constexpr std::pair<State, std::string_view> stateNames[] = {
    {State::Awaiting, "awaiting"},
    {State::Paid, "paid"},
    {State::Finished, "finished"},
    {State::Declined, "declined"},
};

// Read in both directions, by NameOf and StoreStepNamed. NameOf dereferences what it finds, so a
// new step needs its row here.
constexpr std::pair<StoreStep, std::string_view> stepNames[] = {
    {StoreStep::Dialog, "dialog"},       {StoreStep::Charged, "charged"},
    {StoreStep::Delivered, "delivered"}, {StoreStep::ConfirmationAsked, "confirmation-asked"},
    {StoreStep::Finished, "finished"},
};

// Kept outside the instance, so SetPresenter can be called before the store exists and does not
// create it. While it is set, the scripted answer is not used.
StoreStandIn::Presenter presenter;

Files::Path BookFile()
{
    return Folders::Data() / "store-account" / "transactions.json";
}

std::string_view NameOfState(State state)
{
    return std::ranges::find(stateNames, state, &std::pair<State, std::string_view>::first)->second;
}

// An unknown name gives nothing, which lets ReadBook pass over an entry it cannot interpret.
std::optional<State> StateNamed(std::string_view name)
{
    const auto found = std::ranges::find(stateNames, name, &std::pair<State, std::string_view>::second);
    return found == std::end(stateNames) ? std::nullopt : std::optional(found->first);
}

/// Such as "GPA.3371-6265-1189-52441".
std::string NewOrderId()
{
    const std::string digits = Guid::NewGuid().ToDigits();
    std::string number;
    // Turns each hex digit into a decimal one: 0 to 9 stay, and a to f become 0 to 5, so "3c7f"
    // gives "3275". The first 17 digits are then grouped as 4, 4, 4 and 5.
    for (const char digit : digits)
        number += static_cast<char>('0' + (std::isdigit(digit) ? digit - '0' : digit - 'a'));
    return fmt::format("GPA.{}-{}-{}-{}", number.substr(0, 4), number.substr(4, 4), number.substr(8, 4),
                       number.substr(12, 5));
}

// The captions have to match those that Tick hands to the presenter. A dismissed dialog, "Cancel"
// and any other caption all cancel, so the result always holds a value and Tick may dereference
// it.
std::optional<StoreAnswer> AnswerOfButton(const std::optional<std::string>& pressed)
{
    if (pressed == "Buy")
        return StoreAnswer::Approve;
    if (pressed == "Pay later")
        return StoreAnswer::Defer;
    return StoreAnswer::Cancel;
}

} // namespace

std::string NameOf(StoreStep step)
{
    return std::string(std::ranges::find(stepNames, step, &std::pair<StoreStep, std::string_view>::first)->second);
}

std::optional<StoreStep> StoreStepNamed(std::string_view name)
{
    const auto found = std::ranges::find(stepNames, name, &std::pair<StoreStep, std::string_view>::second);
    return found == std::end(stepNames) ? std::nullopt : std::optional(found->first);
}

IPurchasingPackage& PurchasingPackage()
{
    return StoreStandIn::Instance();
}

StoreStandIn& StoreStandIn::Instance()
{
    // The Ref is allocated and never deleted, so the store is not destroyed at exit and the
    // pointer that its frame step captured stays valid.
    static auto& instance = *new Ref(New<StoreStandIn>());
    return *instance;
}

void StoreStandIn::SetPresenter(Presenter newPresenter)
{
    presenter = std::move(newPresenter);
}

StoreStandIn::StoreStandIn()
{
    // The catalogue comes first because it can throw: the frame step, which captures this, is then
    // not yet registered for an object that failed to construct.
    LoadCatalogue();
    LoadBook();
    Engine::AddFrameStep(FramePhase::Input, [this] { Tick(); });
}

void StoreStandIn::StartServices()
{
    servicesStarted = true;
}

bool StoreStandIn::HaveServicesStarted() const
{
    return servicesStarted;
}

// The listener and the product list are replaced at once, whatever the outcome. With Ok, a call in
// frame 10 brings OnInitialized in frame 11 and the unfinished purchases in frame 12.
void StoreStandIn::Initialize(Weak<IStoreListener> newListener, std::vector<StoreProductDefinition> products)
{
    listener = std::move(newListener);
    known = std::move(products);
    switch (initialization)
    {
    case StoreInitialization::Ok:
        return Later([this] {
            // Set before the listener is called, so it may already start a purchase from
            // OnInitialized.
            isInitialized = true;
            if (listener)
                listener->OnInitialized(Ref<IStoreController>(this));
            Later([this] { DeliverUnfinished(); });
        });
    case StoreInitialization::Fail:
        return Later([this] {
            if (listener)
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "The store cannot be reached.");
        });
    case StoreInitialization::Silent: return;
    }
}

void StoreStandIn::InitiatePurchase(const std::string& productId)
{
    // The first check that fails names the reason, so a product that is both paid and blocked by
    // an open dialog is reported as a duplicate. Finished and Declined transactions block nothing.
    if (!isInitialized)
        return FailPurchase(productId, PurchaseFailureReason::PurchasingUnavailable, "The store is not initialized.");
    if (!FindOnSale(productId))
        return FailPurchase(productId, PurchaseFailureReason::ProductUnavailable, "The store does not sell it.");
    if (Unfinished(productId, State::Paid))
        return FailPurchase(productId, PurchaseFailureReason::DuplicateTransaction, "The product is owned already.");
    // There is one dialog for the whole store, so an open one turns away a purchase of any
    // product.
    if (dialog || Unfinished(productId, State::Awaiting))
        return FailPurchase(productId, PurchaseFailureReason::ExistingPurchasePending,
                            "A purchase of it is still pending.");

    dialog = Dialog{productId, dialogSeconds};
    // FindOnSale cannot return null here, as the check above has passed and the catalogue is
    // filled only in the constructor.
    Activity::Cover(
        fmt::format("{}: {}", FindOnSale(productId)->localizedTitle, FindOnSale(productId)->localizedPriceString));
    Reach(StoreStep::Dialog, productId);
}

void StoreStandIn::FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> success,
                                           std::function<void(InitializationFailureReason)> /*failure*/)
{
    // A product that is already known keeps its first definition.
    for (StoreProductDefinition& product : products)
        if (std::ranges::find(known, product.id, &StoreProductDefinition::id) == known.end())
            known.push_back(std::move(product));
    // The success callback runs before the delivery, so the caller can prepare for the new
    // products before their purchases arrive.
    Later([this, success = std::move(success)] {
        if (success)
            success();
        DeliverUnfinished();
    });
}

std::vector<StoreProduct> StoreStandIn::Products() const
{
    // Keeps the order of the requests and leaves out ids that the catalogue lacks.
    std::vector<StoreProduct> products;
    for (const StoreProductDefinition& definition : known)
        if (FindOnSale(definition.id))
            products.push_back(ProductOf(definition.id));
    return products;
}

void StoreStandIn::ConfirmPendingPurchase(const StoreProduct& product)
{
    // The transaction is found by its token, not by its product, since one product can have
    // several. A second confirmation in the same frame is harmless: Finish checks the state again
    // and does nothing once it is Finished.
    Transaction* transaction = FindTransaction(product.transactionId);
    if (!transaction || transaction->state != State::Paid)
        return;
    Reach(StoreStep::ConfirmationAsked, product.definitionId);
    Later([this, token = product.transactionId] { Finish(token); });
}

bool StoreStandIn::AnswerHeld(StoreAnswer heldAnswer)
{
    // Hold is refused because AnswerDialog would treat it as a cancellation. The result tells
    // whether a held dialog was answered.
    if (!dialog || !dialog->isHeld || heldAnswer == StoreAnswer::Hold)
        return false;
    AnswerDialog(heldAnswer);
    return true;
}

void StoreStandIn::ApproveDeferred()
{
    // The product ids are collected first and the steps raised after the book is written. A
    // handler of StepReached may then add transactions without disturbing the loop over the book.
    std::vector<std::string> approved;
    for (Transaction& transaction : book)
        if (transaction.state == State::Awaiting)
        {
            transaction.state = State::Paid;
            approved.push_back(transaction.productId);
        }
    if (approved.empty())
        return;
    WriteBook();
    for (const std::string& productId : approved)
        Reach(StoreStep::Charged, productId);
    // Before initialization nothing is queued; the delivery that follows OnInitialized picks these
    // purchases up.
    if (isInitialized)
        Later([this] { DeliverUnfinished(); });
}

void StoreStandIn::DeclineDeferred()
{
    // The listener hears nothing of this: it was told PurchaseDeferred when the player chose to
    // pay later.
    for (Transaction& transaction : book)
        if (transaction.state == State::Awaiting)
            transaction.state = State::Declined;
    WriteBook();
}

void StoreStandIn::Restore()
{
    if (isInitialized)
        Later([this] { DeliverUnfinished(); });
}

bool StoreStandIn::Gift(const std::string& productId)
{
    if (!FindOnSale(productId))
        return false;
    // Skips the dialog and the checks for a purchase in progress, so a product can have several
    // Paid transactions at once.
    AddTransaction(productId, State::Paid);
    Reach(StoreStep::Charged, productId);
    if (isInitialized)
        Later([this, token = book.back().token] { Deliver(token); });
    return true;
}

int StoreStandIn::Charged() const
{
    // Awaiting and Declined transactions were never charged. One Paid, two Finished and one
    // Awaiting give 3.
    return static_cast<int>(std::ranges::count_if(book, [](const Transaction& transaction) {
        return transaction.state == State::Paid || transaction.state == State::Finished;
    }));
}

int StoreStandIn::Unconfirmed() const
{
    return static_cast<int>(std::ranges::count(book, State::Paid, &Transaction::state));
}

int StoreStandIn::Awaiting() const
{
    return static_cast<int>(std::ranges::count(book, State::Awaiting, &Transaction::state));
}

void StoreStandIn::Tick()
{
    const int frame = Time::FrameCount();
    // Due actions are moved out before any runs, because an action may call Later, which would
    // change the list during the iteration.
    std::vector<std::function<void()>> due;
    for (auto action = actions.begin(); action != actions.end();)
    {
        if (action->first > frame)
        {
            ++action;
            continue;
        }
        due.push_back(std::move(action->second));
        action = actions.erase(action);
    }
    for (const std::function<void()>& action : due)
        EngineLog::Guard(action);

    if (!dialog || dialog->isHeld)
        return;
    // The dialog is answered on the frame that brings the time to zero or below: from 0.5 seconds,
    // frames of 0.25 seconds answer it on the second.
    dialog->secondsLeft -= Time::UnscaledDeltaTime();
    if (dialog->secondsLeft > 0)
        return;
    if (presenter)
    {
        // The reference is valid because InitiatePurchase opens a dialog only for a product in the
        // catalogue.
        const StoreProductMetadata& product = *FindOnSale(dialog->productId);
        AnswerDialog(*AnswerOfButton(presenter(
            product.localizedTitle, fmt::format("{}\n{}", product.localizedDescription, product.localizedPriceString),
            {"Buy", "Pay later", "Cancel"})));
    }
    else if (answer == StoreAnswer::Hold)
        dialog->isHeld = true;
    else
        AnswerDialog(answer);
}

void StoreStandIn::Later(std::function<void()> action)
{
    // An action queued in frame 41 is due in frame 42, even when it is queued by another action
    // while Tick runs.
    actions.emplace_back(Time::FrameCount() + 1, std::move(action));
}

void StoreStandIn::AnswerDialog(StoreAnswer dialogAnswer)
{
    // Needs an open dialog. It is closed before anything else happens, so the handlers and later
    // calls do not find it still open.
    const std::string productId = std::exchange(dialog, std::nullopt)->productId;
    switch (dialogAnswer)
    {
    case StoreAnswer::Approve:
        // The purchase is in the saved book before it is announced or delivered. If the process
        // ends in between, the next initialization delivers it.
        AddTransaction(productId, State::Paid);
        Reach(StoreStep::Charged, productId);
        Activity::Uncover();
        // The action holds the token rather than a pointer, since the book may grow and move its
        // elements before the next frame.
        return Later([this, token = book.back().token] { Deliver(token); });
    case StoreAnswer::Defer:
        // A deferred purchase is both recorded and reported as failed; ApproveDeferred later turns
        // the record into a delivery.
        AddTransaction(productId, State::Awaiting);
        Activity::Uncover();
        return FailPurchase(productId, PurchaseFailureReason::PurchaseDeferred, "The payment waits for an approval.");
    case StoreAnswer::Fail:
        Activity::Uncover();
        return FailPurchase(productId, PurchaseFailureReason::PaymentDeclined, "The payment was declined.");
    case StoreAnswer::Cancel:
    // Tick and AnswerHeld keep Hold from getting here, so this label only completes the switch.
    case StoreAnswer::Hold:
        Activity::Uncover();
        return FailPurchase(productId, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase.");
    }
}

void StoreStandIn::FailPurchase(const std::string& productId, PurchaseFailureReason reason, std::string message)
{
    Later([this, productId, reason, message = std::move(message)] {
        // The product is built when the action runs, so it shows the receipt state of that moment.
        // An id that is not on sale gives a product with empty metadata.
        if (listener)
            listener->OnPurchaseFailed(ProductOf(productId), PurchaseFailureDescription{productId, reason, message});
    });
}

void StoreStandIn::Deliver(const std::string& token)
{
    const Transaction* transaction = FindTransaction(token);
    if (!transaction || transaction->state != State::Paid || !listener)
        return;
    // Copied because the listener may add transactions, after which the pointer into the book
    // could dangle. Finish looks the transaction up again for the same reason.
    const std::string productId = transaction->productId;
    StoreProduct product = ProductOf(productId);
    // ProductOf takes the receipt of the product's first Paid transaction, so with two of them it
    // could be the wrong one. These lines set the one being delivered.
    product.receipt = ReceiptOf(*transaction);
    product.transactionId = token;
    product.hasReceipt = true;
    // If the listener throws, the lines below do not run and the transaction stays Paid for a
    // later delivery.
    const PurchaseProcessingResult processed = listener->ProcessPurchase(product);
    Reach(StoreStep::Delivered, productId);
    if (processed == PurchaseProcessingResult::Complete)
        Finish(token);
}

void StoreStandIn::DeliverUnfinished()
{
    // Tokens are copied out first, since each delivery can change the book. Deliver skips one that
    // has been finished in the meantime.
    std::vector<std::string> tokens;
    for (const Transaction& transaction : book)
        if (transaction.state == State::Paid)
            tokens.push_back(transaction.token);
    for (const std::string& token : tokens)
        Deliver(token);
}

void StoreStandIn::Finish(const std::string& token)
{
    Transaction* transaction = FindTransaction(token);
    // Only a Paid transaction can finish, so a repeated call neither writes the book nor raises
    // the step again.
    if (!transaction || transaction->state != State::Paid)
        return;
    transaction->state = State::Finished;
    const std::string productId = transaction->productId;
    WriteBook();
    Reach(StoreStep::Finished, productId);
}

void StoreStandIn::AddTransaction(const std::string& productId, Transaction::State state)
{
    const auto sinceEpoch = Clock::UtcNow() - DateTime::UnixEpoch();
    // New entries go to the end, where callers read the token with book.back(). The time is in
    // milliseconds since the Unix epoch, so one second after it is 1000.
    book.push_back({Guid::NewGuid().ToDigits() + Guid::NewGuid().ToDigits(), NewOrderId(), productId,
                    static_cast<std::int64_t>(sinceEpoch.TotalMilliseconds()), state});
    WriteBook();
}

void StoreStandIn::Reach(StoreStep step, const std::string& productId)
{
    // Handlers run inside the call, so callers bring the book up to date before they get here.
    EngineLog::Guard([&] { StepReached.Raise(step, productId); });
}

const StoreProductMetadata* StoreStandIn::FindOnSale(const std::string& productId) const
{
    const auto found = std::ranges::find(catalogue, productId, &std::pair<std::string, StoreProductMetadata>::first);
    return found == catalogue.end() ? nullptr : &found->second;
}

StoreStandIn::Transaction* StoreStandIn::FindTransaction(const std::string& token)
{
    const auto found = std::ranges::find(book, token, &Transaction::token);
    return found == book.end() ? nullptr : &*found;
}

const StoreStandIn::Transaction* StoreStandIn::Unfinished(const std::string& productId, Transaction::State state) const
{
    // Returns the first match in book order, which is the oldest.
    const auto found = std::ranges::find_if(book, [&](const Transaction& transaction) {
        return transaction.productId == productId && transaction.state == state;
    });
    return found == book.end() ? nullptr : &*found;
}

std::string StoreStandIn::ReceiptOf(const Transaction& transaction) const
{
    const std::string purchaseData = JsonMap::Of({
                                                     {"orderId", transaction.orderId},
                                                     {"packageName", Device::Profile().packageName},
                                                     {"productId", transaction.productId},
                                                     {"purchaseTime", transaction.purchaseTime},
                                                     {"purchaseState", 0},
                                                     {"purchaseToken", transaction.token},
                                                 })
                                         ->ToString();
    // The receipt nests JSON as text on three levels. The signature is the Base64 of the SHA-256
    // of exactly the text in "json", so a check has to hash that string as it stands, not a
    // rewritten form of it.
    const std::string payload =
        JsonMap::Of({{"json", purchaseData}, {"signature", ToBase64(Sha256(purchaseData))}})->ToString();
    return JsonMap::Of({{"Store", "GooglePlay"}, {"TransactionID", transaction.token}, {"Payload", payload}})
        ->ToString();
}

StoreProduct StoreStandIn::ProductOf(const std::string& productId) const
{
    StoreProduct product{.definitionId = productId};
    if (const StoreProductMetadata* metadata = FindOnSale(productId))
        product.metadata = *metadata;
    if (const Transaction* unfinished = Unfinished(productId, State::Paid))
    {
        product.hasReceipt = true;
        product.receipt = ReceiptOf(*unfinished);
        product.transactionId = unfinished->token;
    }
    return product;
}

std::optional<std::vector<StoreStandIn::Transaction>> StoreStandIn::ReadBook(const std::string& text)
{
    // Text that is not a JSON object with a "transactions" list gives nothing, while a single
    // entry with an unknown state is only skipped. A missing purchase time reads as 0.
    const Ref<JsonMap> root = AsJsonMap(ParseJson(text));
    const Ref<JsonList> transactions = root ? root->GetList("transactions") : Ref<JsonList>();
    if (!transactions)
        return std::nullopt;
    std::vector<Transaction> read;
    for (const Any& item : *transactions)
    {
        const Ref<JsonMap> entry = AsJsonMap(item);
        const std::optional<State> state = entry ? StateNamed(entry->GetString("state")) : std::nullopt;
        if (!state)
            continue;
        read.push_back({entry->GetString("token"), entry->GetString("orderId"), entry->GetString("productId"),
                        AsJsonInteger(entry->Get("purchaseTime")).value_or(0), *state});
    }
    return read;
}

void StoreStandIn::LoadBook()
{
    const Files::Path file = BookFile();
    if (!Files::Exists(file))
        return;
    std::optional<std::vector<Transaction>> read = ReadBook(Files::ReadText(file));
    if (!read)
    {
        // SetAside moves the unreadable file while the message is being built, so removing the
        // warning would also remove the move, and the next WriteBook would overwrite the file.
        EngineLog::Warning(fmt::format("The store's book of transactions in '{}' cannot be read. It is kept as '{}', "
                                       "and the store starts a new one.",
                                       file.string(), Files::SetAside(file).string()));
        return;
    }
    book = std::move(*read);
}

void StoreStandIn::WriteBook() const
{
    // Writes the whole book each time, with Finished and Declined entries, so the counts survive a
    // restart.
    const Ref<JsonList> transactions = New<JsonList>();
    for (const Transaction& transaction : book)
        transactions->Add(JsonMap::Of({
            {"token", transaction.token},
            {"orderId", transaction.orderId},
            {"productId", transaction.productId},
            {"purchaseTime", transaction.purchaseTime},
            {"state", std::string(NameOfState(transaction.state))},
        }));
    Files::CreateFolder(BookFile().parent_path());
    Files::Write(BookFile(), WriteJson(JsonMap::Of({{"transactions", transactions}}), true));
}

void StoreStandIn::LoadCatalogue()
{
    const Ref<TextAsset> asset = Resources::Load<TextAsset>(catalogueResource);
    const Ref<JsonMap> root = AsJsonMap(ParseJsonOrThrow(asset->Text(), catalogueResource));
    const Ref<JsonList> products = root ? root->GetList("Products") : Ref<JsonList>();
    // A catalogue without the list stops the construction of the store, while an item that is not
    // an object is passed over.
    if (!products)
        throw Error(fmt::format("The resource {} lists no \"Products\"", catalogueResource));
    for (const Any& item : *products)
    {
        const Ref<JsonMap> product = AsJsonMap(item);
        if (!product)
            continue;
        // The values are matched by position to the fields of StoreProductMetadata. All five are
        // strings, so a changed order would still compile and mix up, say, title and description.
        catalogue.emplace_back(product->GetString("Id"), StoreProductMetadata{
                                                             product->GetString("FormattedPrice"),
                                                             product->GetString("Title"),
                                                             product->GetString("Description"),
                                                             product->GetString("CurrencyCode"),
                                                             product->GetString("Price"),
                                                         });
    }
}

} // namespace fizzmere::platform
