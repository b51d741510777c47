#include "core/Error.h"
#include "foundation/boot/ManagerRepository.h"
#include "platform/store/StoreStandIn.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/vip/VipManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace fizzmere::drive {

namespace {

using platform::StoreAnswer;
using platform::StoreStandIn;

/// Frames enough for what the store delivers to reach the game.
constexpr int deliveryFrames = 3;

StoreAnswer AnswerNamed(const std::string& word)
{
    static constexpr std::pair<std::string_view, StoreAnswer> names[] = {
        {"approve", StoreAnswer::Approve}, {"cancel", StoreAnswer::Cancel}, {"fail", StoreAnswer::Fail},
        {"defer", StoreAnswer::Defer},     {"hold", StoreAnswer::Hold},
    };
    for (const auto& [name, answer] : names)
        if (name == word)
            return answer;
    throw Error(ErrorKind::Argument, fmt::format("The store knows no answer \"{}\"", word));
}

void Answer(Driver&, const Arguments& arguments)
{
    StoreStandIn::Instance().answer = AnswerNamed(arguments.Text(1));
}

void AnswerHeld(Driver& driver, const Arguments& arguments)
{
    if (!StoreStandIn::Instance().AnswerHeld(AnswerNamed(arguments.Text(1))))
        throw Error("No payment dialog is held open");
    driver.RunFrames(deliveryFrames);
}

void Initialization(Driver&, const Arguments& arguments)
{
    const std::string& word = arguments.Text(1);
    StoreStandIn::Instance().initialization = word == "ok"     ? platform::StoreInitialization::Ok
                                              : word == "fail" ? platform::StoreInitialization::Fail
                                                               : platform::StoreInitialization::Silent;
}

/// A product by its store id, or by the id that the configuration gives it.
void Gift(Driver& driver, const Arguments& arguments)
{
    const std::string& product = arguments.Text(1);
    const std::string id = product.find('.') == std::string::npos
                               ? purchases::iap::InAppProductVelmoraInfo::IdentifierPrefix() + product
                               : product;
    if (!StoreStandIn::Instance().Gift(id))
        throw Error(fmt::format("The store does not sell {}", id));
    driver.RunFrames(deliveryFrames);
}

/// Ends the process the moment the store reaches the step, as a phone that dies there would.
void KillAt(Driver& driver, const Arguments& arguments)
{
    const std::optional<platform::StoreStep> step = platform::StoreStepNamed(arguments.Text(1));
    if (!step)
        throw Error(ErrorKind::Argument,
                    fmt::format("The store has no step \"{}\": dialog, charged, delivered, confirmation-asked or "
                                "finished",
                                arguments.Text(1)));
    // As `kill` does, the run's end is written first, so that the next run of a scenario starts when this one ended.
    StoreStandIn::Instance().StepReached.Subscribe(
        [step, &driver](platform::StoreStep reached, const std::string& productId) {
            if (reached != *step)
                return;
            fmt::print("store-kill: at {} of {}, last step {}\n", platform::NameOf(reached), productId,
                       platform::NameOf(reached));
            driver.End();
            std::fflush(stdout);
            std::raise(SIGKILL);
        });
}

/// Ends the process at the end of the FRAMES-th frame after the store first reaches the step (0: the frame that
/// reaches it), as a phone that dies in the middle of a purchase would. It first prints the step of that purchase that
/// the store reached last, so that the caller knows where in the purchase the kill landed. Not for the monkey's runs,
/// whose frames it watches too.
void KillAfter(Driver& driver, const Arguments& arguments)
{
    const std::optional<platform::StoreStep> step = platform::StoreStepNamed(arguments.Text(1));
    if (!step)
        throw Error(ErrorKind::Argument, fmt::format("The store has no step \"{}\"", arguments.Text(1)));
    const int frames = static_cast<int>(arguments.Number(2));
    if (frames < 0)
        throw Error(ErrorKind::Argument, "A kill comes no frames before the step");
    struct Purchase
    {
        std::string productId;
        platform::StoreStep last{};
        int framesLeft = -1;
    };
    const auto purchase = std::make_shared<Purchase>();
    StoreStandIn::Instance().StepReached.Subscribe(
        [step, frames, purchase](platform::StoreStep reached, const std::string& productId) {
            if (purchase->framesLeft < 0 && reached == *step)
            {
                purchase->productId = productId;
                purchase->framesLeft = frames;
            }
            if (purchase->framesLeft >= 0 && productId == purchase->productId)
                purchase->last = reached;
        });
    driver.WatchFrames([&driver, step, frames, purchase] {
        if (purchase->framesLeft < 0 || purchase->framesLeft-- > 0)
            return;
        fmt::print("store-kill: {} frames after {} of {}, last step {}\n", frames, platform::NameOf(*step),
                   purchase->productId, platform::NameOf(purchase->last));
        driver.End();
        std::fflush(stdout);
        std::raise(SIGKILL);
    });
}

void Print(Driver&, const Arguments&)
{
    const StoreStandIn& store = StoreStandIn::Instance();
    fmt::print("store: charged {}, unconfirmed {}, awaiting {}\n", store.Charged(), store.Unconfirmed(),
               store.Awaiting());
}

/// The piggy bank's coins, capacity, state and next free-opening level.
void PrintPiggyBank(Driver&, const Arguments&)
{
    using State = purchases::piggy_bank::PiggyBankManager::PiggyBankState;
    constexpr std::string_view states[] = {"inactive", "tutorial", "locked", "free-opening", "paid-opening"};
    const auto bank = foundation::ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>();
    const State state = bank->GetCurrentState();
    fmt::print("piggy-bank: {} / {}, {}, next free at {}\n", bank->CollectedCoins(), bank->Capacity(),
               states[static_cast<int>(state)], bank->GetNextFreeOpenLevelHumanNumber());
}

/// Whether the player is in the VIP Club, the days it still pays and whether a gift waits for its claim (the start
/// reward after a purchase, until the player claims it in the club's view).
void PrintVip(Driver&, const Arguments&)
{
    const Ref<purchases::VipManager> vip = purchases::VipManager::Instance();
    fmt::print("vip={} days-left={} gift-ready={}\n", vip->UserIsVip() ? "yes" : "no", vip->GetDaysLeft(),
               vip->IsBonusPending() ? "yes" : "no");
}

void ExpectPiggyBank(Driver&, const Arguments& arguments)
{
    const auto bank = foundation::ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>();
    if (bank->CollectedCoins() != arguments.Number(1) || bank->Capacity() != arguments.Number(2))
        throw Error(fmt::format("The piggy bank holds {} of {}, not {} of {}", bank->CollectedCoins(), bank->Capacity(),
                                arguments.Text(1), arguments.Text(2)));
}

/// Drops coins into the piggy bank as the attempts of many levels would, up to its capacity.
void AddToPiggyBank(Driver&, const Arguments& arguments)
{
    foundation::ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>()->AddCoins(
        static_cast<int>(arguments.Number(1)));
}

void ExpectCounts(Driver&, const Arguments& arguments)
{
    const StoreStandIn& store = StoreStandIn::Instance();
    if (store.Charged() != arguments.Number(2) || store.Unconfirmed() != arguments.Number(4))
        throw Error(fmt::format("The store has charged {} and left {} unconfirmed, not {} and {}", store.Charged(),
                                store.Unconfirmed(), arguments.Text(2), arguments.Text(4)));
}

constexpr Command commands[] = {
    {"store answer approve|cancel|fail|defer|hold", Answer},
    {"store answer-held approve|cancel|fail|defer", AnswerHeld},
    {"store approve-deferred",
     [](Driver& driver, const Arguments&) {
         StoreStandIn::Instance().ApproveDeferred();
         driver.RunFrames(deliveryFrames);
     }},
    {"store decline-deferred", [](Driver&, const Arguments&) { StoreStandIn::Instance().DeclineDeferred(); }},
    {"store restore",
     [](Driver& driver, const Arguments&) {
         StoreStandIn::Instance().Restore();
         driver.RunFrames(deliveryFrames);
     }},
    {"store initialization ok|fail|silent", Initialization},
    {"store gift PRODUCT", Gift},
    {"store kill-at STEP", KillAt},
    {"store kill-after STEP FRAMES", KillAfter},
    {"print store", Print},
    {"print piggy-bank", PrintPiggyBank},
    {"print vip", PrintVip},
    {"expect piggy-bank COINS CAPACITY", ExpectPiggyBank},
    {"piggy-bank add COINS", AddToPiggyBank},
    {"expect store charged N unconfirmed N", ExpectCounts},
};

} // namespace

std::span<const Command> StoreCommands()
{
    return commands;
}

} // namespace fizzmere::drive
