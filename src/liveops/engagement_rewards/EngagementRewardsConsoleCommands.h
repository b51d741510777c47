#pragma once

#include "core/types/TypeBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/console/ConsoleCommand.h"
#include "runtime/logging/Log.h"

// The developer console's commands for the gifts that wait for the player on the backend.

namespace fizzmere::liveops::engagement_rewards {

class IEngagementRewards;

inline constexpr runtime::Category LogCategory{"EngagementRewards"};

/// The developer console's look at the pending gifts. Each command does nothing while the service is not handed over.
class PrintPendingRewardIdentifiersConsoleCommand : public runtime::BaseCommandHandler
{
public:
    static inline Weak<IEngagementRewards> engagementRewards;

    static void PrintPendingRewardIdentifiers();

    static void Describe(TypeBuilder<PrintPendingRewardIdentifiersConsoleCommand>& type);
};

/// Fetches every pending gift and logs what it holds. A get that reports a gift claimed already drops it.
class GetRewardsConsoleCommand : public runtime::BaseCommandHandler
{
public:
    static inline Weak<IEngagementRewards> engagementRewards;

    static void GetAndPrintRewards();

    static void Describe(TypeBuilder<GetRewardsConsoleCommand>& type);

private:
    /// The latest run; the fiber controller keeps it while it runs.
    static inline Weak<Fiber> fiber;
};

/// Claims every pending gift on the backend, without giving the player its items.
class ConsumeRewardsConsoleCommand : public runtime::BaseCommandHandler
{
public:
    static inline Weak<IEngagementRewards> engagementRewards;

    static void ConsumeRewards();

    static void Describe(TypeBuilder<ConsumeRewardsConsoleCommand>& type);

private:
    /// The latest run; the fiber controller keeps it while it runs.
    static inline Weak<Fiber> fiber;
};

/// Hands the service to the three commands.
void SetupConsoleCommands(const Ref<IEngagementRewards>& engagementRewards);

} // namespace fizzmere::liveops::engagement_rewards
