#pragma once

#include "core/types/TypeBuilder.h"
#include "runtime/console/ConsoleCommand.h"

namespace fizzmere::purchases {

/// The developer console's commands for buying, spending and giving.
class GameEconomyConsoleCommands : public runtime::BaseCommandHandler
{
public:
    static void BuyWithCoins(int amount);
    static void BuyInStore(const std::string& itemId, int amount);
    static void Spend(const std::string& itemId, int amount);
    static void Give(const std::string& itemId, int amount);

    static void Describe(TypeBuilder<GameEconomyConsoleCommands>& type);
};

} // namespace fizzmere::purchases
