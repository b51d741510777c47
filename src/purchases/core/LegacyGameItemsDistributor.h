#pragma once

#include "purchases/core/GameItemsDistributor.h"

namespace fizzmere::purchases {

/// The older way of taking items, which claims them one by one rather than by domain. Use IGameItemConsumer instead.
class ISupportedGameItems : public virtual Object
{
public:
    virtual bool IsItemSupported(const GameItemAmount& item) const = 0;

    /// Gets the items that any source supports, not only its own.
    virtual void GiveItems(const std::vector<GameItemAmount>& items,
                           const std::optional<std::string>& analyticsTag) = 0;
};

class ISupportedGameItemsRegistry : public virtual Object
{
public:
    virtual void RegisterSupportedGameItems(Ref<ISupportedGameItems> source) = 0;
};

/// Gives the older sources what they claim, and everything else to the inner distributor.
class LegacyGameItemsDistributor : public IGameItemsDistributor, public ISupportedGameItemsRegistry
{
public:
    explicit LegacyGameItemsDistributor(Ref<IGameItemsDistributor> inner) : inner(std::move(inner)) {}

    void RegisterSupportedGameItems(Ref<ISupportedGameItems> source) override { sources.push_back(std::move(source)); }

    using IGameItemsDistributor::Distribute;
    bool CanHandle(const GameItemAmount& amount) const override { return IsLegacy(amount) || inner->CanHandle(amount); }
    void Distribute(const GameItemsDistributionPackage& distribution) override;
    bool CanWithdraw(const GameItemAmount& amount) const override;
    void Withdraw(const GameItemAmount& amount) override { inner->Withdraw(amount); }
    GameItemAmount Get(const GameItemId& id) const override;

private:
    bool IsLegacy(const GameItemAmount& amount) const;

    Ref<IGameItemsDistributor> inner;
    std::vector<Ref<ISupportedGameItems>> sources;
};

} // namespace fizzmere::purchases
