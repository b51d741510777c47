/*
 * Lets a developer list, fetch and claim the pending gifts from the console. SetupConsoleCommands
 * stores the service in each command's static weak reference, and the Describe methods register
 * the static methods as console commands. Printing works at once on the current list, while
 * fetching and claiming need the backend and so run as routines on a fiber through RunOverPending.
 * Those routines walk a copy of the list, because the service changes the pending identifiers as
 * answers arrive.
 */
#include "liveops/engagement_rewards/EngagementRewardsConsoleCommands.h"

#include "liveops/engagement_rewards/EngagementRewards.h"

#include <fmt/format.h>

namespace fizzmere::liveops::engagement_rewards {

using runtime::Log;

namespace {

// A service that was not handed over or is gone gives an empty list, so callers treat it like
// having no pending gifts.
std::vector<std::string> PendingOf(const Weak<IEngagementRewards>& engagementRewards)
{
    const Ref<IEngagementRewards> service = engagementRewards.Lock();
    return service ? service->GetRewardIdentifiers() : std::vector<std::string>();
}

// The arguments are taken by value because the routine outlives the command that started it.
Routine GetAndPrint(Ref<IEngagementRewards> service, std::vector<std::string> identifiers)
{
    for (const std::string& identifier : identifiers)
    {
        Log::Info(LogCategory, "Fetch reward for identifier: " + identifier);
        const auto result = New<EnumeratorResult<EngagementReward>>();
        co_yield service->GetReward(identifier, result);
        if (!result->value.Success)
        {
            Log::Info(LogCategory, std::string("Rewards could not be fetched this time."));
            // The service has moved this identifier to the end of its own list, but the copy here
            // is unaffected, so each gift is tried once per run.
            continue;
        }
        Log::Info(LogCategory, "Network=" + result->value.Network.value_or(""));
        // A gift claimed already is logged too, although the service has just dropped it.
        for (const GameItem& item : result->value.Rewards.value_or(std::vector<GameItem>()))
            Log::Info(LogCategory, "Reward gameItem=" + fmt::format("Type={0}, Id={1}, Amount={2}", item.ItemType,
                                                                    item.ItemId, item.Amount));
    }
}

Routine Consume(Ref<IEngagementRewards> service, std::vector<std::string> identifiers)
{
    for (const std::string& identifier : identifiers)
    {
        Log::Info(LogCategory, "Consume reward for identifier: " + identifier);
        // Starts as a refusal, so that only an outcome set to Claimed is logged as a success.
        const auto result = New<EnumeratorResult<ClaimOutcome>>(ClaimOutcome::Refused);
        co_yield service->ConsumeReward(identifier, result);
        // The failure text covers two cases: a refused gift is no longer pending, while one
        // without an answer remains and is tried again by the next command.
        Log::Info(LogCategory,
                  std::string(result->value == ClaimOutcome::Claimed ? "Consume succeeded" : "Consume failed"));
    }
}

/// Runs the step over the pending rewards on a fiber of its own, unless none is pending or its last run goes on.
void RunOverPending(const Weak<IEngagementRewards>& engagementRewards, Weak<Fiber>& fiber,
                    Routine (*step)(Ref<IEngagementRewards>, std::vector<std::string>))
{
    std::vector<std::string> identifiers = PendingOf(engagementRewards);
    if (identifiers.empty())
    {
        Log::Info(LogCategory, std::string("No rewards identifiers"));
        return;
    }
    // Each command passes its own fiber, so this blocks only a second run of the same command; a
    // fetch and a claim may overlap. An expired reference means that the last run is over.
    if (const Ref<Fiber> running = fiber.Lock(); running && !running->IsTerminated())
        return;
    const auto run = New<Fiber>();
    // Only a weak reference is kept, so the static does not hold a finished fiber alive.
    fiber = run;
    // The service was alive when it returned the non-empty list above, and nothing here waits in
    // between, so it is locked again for the routine, which then keeps it alive until it ends.
    run->Start(step(engagementRewards.Lock(), std::move(identifiers)));
}

} // namespace

void PrintPendingRewardIdentifiersConsoleCommand::PrintPendingRewardIdentifiers()
{
    const std::vector<std::string> identifiers = PendingOf(engagementRewards);
    if (identifiers.empty())
        Log::Info(LogCategory, std::string("No Reward Identifiers."));
    for (const std::string& identifier : identifiers)
        Log::Info(LogCategory, "Reward Identifier=" + identifier);
}

void GetRewardsConsoleCommand::GetAndPrintRewards()
{
    RunOverPending(engagementRewards, fiber, &GetAndPrint);
}

void ConsumeRewardsConsoleCommand::ConsumeRewards()
{
    RunOverPending(engagementRewards, fiber, &Consume);
}

// The commands hold the service weakly, so they do not prolong its life. Calling this again
// redirects all three to the new service.
void SetupConsoleCommands(const Ref<IEngagementRewards>& engagementRewards)
{
    PrintPendingRewardIdentifiersConsoleCommand::engagementRewards = engagementRewards;
    GetRewardsConsoleCommand::engagementRewards = engagementRewards;
    ConsumeRewardsConsoleCommand::engagementRewards = engagementRewards;
}

void PrintPendingRewardIdentifiersConsoleCommand::Describe(
    TypeBuilder<PrintPendingRewardIdentifiersConsoleCommand>& type)
{
    // The command has only static members, hence the static holder; its method is registered
    // without an instance.
    type.Name("VelmoraModules.EngagementRewards.PrintPendingRewardIdentifiersConsoleCommand")
        .StaticHolder()
        .Method("PrintPendingRewardIdentifiers", &PrintPendingRewardIdentifiers,
                runtime::ConsoleCommand{"EngagementRewards", "PrintPendingRewardIdentifiers",
                                        "Logs all pending reward identifiers."});
}

void GetRewardsConsoleCommand::Describe(TypeBuilder<GetRewardsConsoleCommand>& type)
{
    type.Name("VelmoraModules.EngagementRewards.GetRewardsConsoleCommand")
        .StaticHolder()
        .Method("GetAndPrintRewards", &GetAndPrintRewards,
                runtime::ConsoleCommand{"EngagementRewards", "GetRewards", "Logs all pending rewards."});
}

void ConsumeRewardsConsoleCommand::Describe(TypeBuilder<ConsumeRewardsConsoleCommand>& type)
{
    type.Name("VelmoraModules.EngagementRewards.ConsoleCommands.ConsumeRewardsConsoleCommand")
        .StaticHolder()
        .Method("ConsumeRewards", &ConsumeRewards,
                runtime::ConsoleCommand{"EngagementRewards", "ConsumeRewards", "Consume all pending rewards."});
}

} // namespace fizzmere::liveops::engagement_rewards
