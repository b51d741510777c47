#pragma once

#include "core/Error.h"
#include "purchases/core/GameItems.h"

#include <map>

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::purchases {

/// Owns the items of one domain.
class IGameItemConsumer : public virtual Object
{
public:
    virtual std::string DomainId() const = 0;

    /// False when the item was not taken.
    virtual bool TryConsumeGameItem(const GameItemAmount& amount,
                                    const std::optional<std::string>& descriptionOfOrigin) = 0;
};

/// The ability of a consumer to hand items back.
class IWithdrawable : public virtual Object
{
public:
    virtual bool CanWithdraw(const GameItemAmount& amount) const = 0;
    virtual void Withdraw(const GameItemAmount& amount) = 0;
};

/// The ability of a consumer to tell how much of an item is held.
class IAccessible : public virtual Object
{
public:
    virtual GameItemAmount Get(const std::string& item) const = 0;
};

class MissingConsumerException : public Error
{
public:
    using Error::Error;
    std::string_view Name() const override { return "MissingConsumerException"; }
};

/// The GameItemConsumerRegistry: the consumers, one for each domain.
class IGameItemConsumerRegistry : public virtual Object
{
public:
    /// Throws when the domain is taken.
    void Register(Ref<IGameItemConsumer> consumer);

    /// Empty when the domain has none.
    Ref<IGameItemConsumer> TryGetConsumer(const std::optional<std::string>& domainId) const;

private:
    std::map<std::string, Ref<IGameItemConsumer>> consumers;
};

class IGameItemsDistributor : public IWithdrawable
{
public:
    virtual bool CanHandle(const GameItemAmount& amount) const = 0;

    /// An item that nobody takes is reported and lost; the others are still delivered.
    virtual void Distribute(const GameItemsDistributionPackage& distribution) = 0;

    /// The items arrive without an origin.
    void Distribute(std::vector<GameItemAmount> items)
    {
        Distribute({.package = {.items = std::move(items)}, .descriptionOfOrigin = {}});
    }

    /// Like Withdraw, it throws a MissingConsumerException unless the domain's consumer has that ability.
    virtual GameItemAmount Get(const GameItemId& id) const = 0;
};

/// Gives each item to the consumer of its domain. It is its own GameItemsAnalyticsReporter: an item that nobody takes
/// becomes a client error.
class GameItemsDistributor : public IGameItemsDistributor
{
public:
    GameItemsDistributor(Ref<IGameItemConsumerRegistry> registry, Ref<analytics::IAnalytics> analytics);

    using IGameItemsDistributor::Distribute;
    bool CanHandle(const GameItemAmount& amount) const override;
    void Distribute(const GameItemsDistributionPackage& distribution) override;
    bool CanWithdraw(const GameItemAmount& amount) const override;
    void Withdraw(const GameItemAmount& amount) override;
    GameItemAmount Get(const GameItemId& id) const override;

private:
    template <class Ability>
    Ref<Ability> Require(const GameItemId& id, std::string_view abilityName) const;

    Ref<IGameItemConsumerRegistry> registry;
    Ref<analytics::IAnalytics> analytics;
};

foundation::SystemBuilder GameItemsSystem();

} // namespace fizzmere::purchases
