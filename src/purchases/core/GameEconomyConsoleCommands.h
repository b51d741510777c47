#pragma once

#include "core/types/TypeBuilder.h"
#include "runtime/console/ConsoleCommand.h"

namespace fizzmere::purchases {

class IShop;

/// The developer console's commands for buying, spending and giving, through the shop of the boot.
class GameEconomyConsoleCommands : public runtime::BaseCommandHandler
{
public:
    /// Set by GameEconomySystemComposer; the commands fail while it is not.
    static inline Weak<IShop> Shop;

    static void BuyWithCoins(int amount);
    static void BuyInStore(const std::string& itemId, int amount);
    static void Spend(const std::string& itemId, int amount);
    static void Give(const std::string& itemId, int amount);

    static void Describe(TypeBuilder<GameEconomyConsoleCommands>& type);
};

/// Hands the shop to the console's commands.
void GameEconomySystemComposer(Ref<IShop> shop);

} // namespace fizzmere::purchases
