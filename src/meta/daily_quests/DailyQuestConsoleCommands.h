#pragma once

#include "core/types/TypeBuilder.h"
#include "runtime/console/ConsoleCommand.h"

namespace fizzmere::meta {

/// The developer console's commands; each acts on the one manager and does nothing before there is one.
class DailyQuestConsoleCommands : public runtime::BaseCommandHandler
{
public:
    static void CompleteQuests(int count);
    static void MissQuests(int amount);
    static void ResetChallenge();
    static void PrintCurrentState();

    static void Describe(TypeBuilder<DailyQuestConsoleCommands>& type);
};

} // namespace fizzmere::meta
