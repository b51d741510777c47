/*
 * Routes each item to the consumer registered for its domain. Distribution carries on past items
 * that fail and reports them to analytics, whereas withdrawing and reading throw when no suitable
 * consumer exists. The system builder creates the registry and wraps the distributor before
 * publishing both, and consumers can register afterwards because the distributor looks them up on
 * each call.
 */
#include "purchases/core/GameItemsDistributor.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "foundation/boot/SystemBuilder.h"
#include "purchases/core/LegacyGameItemsDistributor.h"

#include <fmt/format.h>

namespace fizzmere::purchases {

void IGameItemConsumerRegistry::Register(Ref<IGameItemConsumer> consumer)
{
    // The domain is copied first because the consumer is moved into the map, and the error message
    // still needs it.
    const std::string domain = consumer->DomainId();
    // A duplicate leaves the first consumer in place, since emplace does not overwrite.
    if (!consumers.emplace(domain, std::move(consumer)).second)
        throw Error(ErrorKind::Argument, fmt::format("The domain `{}` is already registered", domain));
}

Ref<IGameItemConsumer> IGameItemConsumerRegistry::TryGetConsumer(const std::optional<std::string>& domainId) const
{
    return domainId && consumers.contains(*domainId) ? consumers.at(*domainId) : nullptr;
}

GameItemsDistributor::GameItemsDistributor(Ref<IGameItemConsumerRegistry> registry,
                                           Ref<analytics::IAnalytics> analytics)
    : registry(std::move(registry)), analytics(std::move(analytics))
{}

// Finds the domain's consumer and casts it to the wanted ability. The two failures have separate
// messages, so a domain nobody registered can be told from a consumer that lacks the ability.
template <class Ability>
Ref<Ability> GameItemsDistributor::Require(const GameItemId& id, std::string_view abilityName) const
{
    const Ref<IGameItemConsumer> consumer = registry->TryGetConsumer(id.domain);
    const std::string domain = id.domain.value_or("");
    if (!consumer)
        throw MissingConsumerException(fmt::format("No consumer found for domain '{}'.", domain));
    if (!Is<Ability>(consumer))
        throw MissingConsumerException(
            fmt::format("Consumer for domain '{}' does not implement {}.", domain, abilityName));
    return As<Ability>(consumer);
}

// Tells only that the domain has a consumer. An inventory item without a definition passes here
// and is still refused in Distribute.
bool GameItemsDistributor::CanHandle(const GameItemAmount& amount) const
{
    return static_cast<bool>(registry->TryGetConsumer(amount.id.domain));
}

void GameItemsDistributor::Distribute(const GameItemsDistributionPackage& distribution)
{
    for (const GameItemAmount& amount : distribution.package.items)
    {
        const Ref<IGameItemConsumer> consumer = registry->TryGetConsumer(amount.id.domain);
        // A missing consumer and a refusal end in the same report, and the loop then goes on to
        // the next item.
        if (!consumer || !consumer->TryConsumeGameItem(amount, distribution.descriptionOfOrigin))
            analytics->LogEvent(
                analytics::ClientErrorEvent(fmt::format("GameItem '{}' was not consumed", amount.id.ToString())));
    }
}

bool GameItemsDistributor::CanWithdraw(const GameItemAmount& amount) const
{
    // Unlike Withdraw, this answers false instead of throwing when the consumer cannot hand items
    // back.
    const auto withdrawable = As<IWithdrawable>(registry->TryGetConsumer(amount.id.domain));
    return withdrawable && withdrawable->CanWithdraw(amount);
}

void GameItemsDistributor::Withdraw(const GameItemAmount& amount)
{
    Require<IWithdrawable>(amount.id, "IWithdrawable")->Withdraw(amount);
}

GameItemAmount GameItemsDistributor::Get(const GameItemId& id) const
{
    return Require<IAccessible>(id, "IAccessible")->Get(id.item.value_or(""));
}

foundation::SystemBuilder GameItemsSystem()
{
    return [](Ref<analytics::IAnalytics> analytics) {
        const auto registry = New<IGameItemConsumerRegistry>();
        // One wrapper object serves both published distributor interfaces, so their users share
        // its state.
        const auto distributor = New<LegacyGameItemsDistributor>(New<GameItemsDistributor>(registry, analytics));
        return foundation::Publish<IGameItemConsumerRegistry, IGameItemsDistributor, ISupportedGameItemsRegistry>(
            registry, distributor, distributor);
    };
}

} // namespace fizzmere::purchases
