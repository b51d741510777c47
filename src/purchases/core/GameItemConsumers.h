#pragma once

#include "core/object/Event.h"
#include "purchases/core/GameItemsDistributor.h"

namespace fizzmere::player_state {
class IInventoryService;
}

namespace fizzmere::purchases {

/// The game's own items: things that happen, rather than things that are kept.
namespace FizzmereGameItems {
inline constexpr const char* Continue = "Continue";
inline constexpr const char* ContinueAfterBombs = "ContinueAfterBombs";
inline constexpr const char* ContinueSpecial = "ContinueSpecial";
inline constexpr const char* Vip = "Vip";
inline constexpr const char* ExtraLives = "ExtraLives";
inline constexpr const char* UnlimitedLives = "UnlimitedLives";
} // namespace FizzmereGameItems

/// Inventory items that the developer tools name.
namespace GameIds {
inline constexpr const char* Gems = "gems";
inline constexpr const char* Lives = "lives";
} // namespace GameIds

class IFizzmereGameItemConsumer : public virtual Object
{
public:
    /// Once for each entry of a package, whatever its amount, with one of the FizzmereGameItems.
    Event<const std::string&> FizzmereGameItemBought;
};

class FizzmereGameItemConsumer : public IFizzmereGameItemConsumer, public IGameItemConsumer
{
public:
    static constexpr const char* DOMAIN_ID = "FizzmereGameItem";

    std::string DomainId() const override { return DOMAIN_ID; }
    bool TryConsumeGameItem(const GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
};

class InventoryGameItemConsumer : public IGameItemConsumer, public IWithdrawable
{
public:
    static constexpr const char* DOMAIN_ID = "Inventory";

    /// So many of an inventory item, as the shop takes it.
    static GameItemAmount AmountOf(const std::string& item, int amount) { return {{DOMAIN_ID, item}, amount}; }

    explicit InventoryGameItemConsumer(Ref<player_state::IInventoryService> inventory) : inventory(std::move(inventory))
    {}

    std::string DomainId() const override { return DOMAIN_ID; }

    /// A negative amount is taken out. An item without a definition is refused.
    bool TryConsumeGameItem(const GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    bool CanWithdraw(const GameItemAmount& amount) const override;
    void Withdraw(const GameItemAmount& amount) override;

private:
    Ref<player_state::IInventoryService> inventory;
};

foundation::SystemBuilder PurchaseClientSystemBuilder();

} // namespace fizzmere::purchases
