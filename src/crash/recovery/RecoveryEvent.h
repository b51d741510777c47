#pragma once

#include "core/object/Event.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fizzmere::crash::recovery {

/// An event of crash recovery, which a worker may raise while the main thread subscribes: its list takes a lock, and
/// a raise calls the handlers that the list held at that moment, in subscription order, outside the lock.
template <class... Args>
class RecoveryEvent
{
public:
    using Handler = std::function<void(const Args&...)>;

    EventToken Subscribe(Handler handler)
    {
        const std::lock_guard lock(mutex);
        auto next = std::make_shared<Subscriptions>(*subscriptions);
        const auto token = static_cast<EventToken>(++lastToken);
        next->push_back({token, std::make_shared<const Handler>(std::move(handler))});
        subscriptions = std::move(next);
        return token;
    }

    void Unsubscribe(EventToken token)
    {
        const std::lock_guard lock(mutex);
        auto next = std::make_shared<Subscriptions>(*subscriptions);
        std::erase_if(*next, [&](const Subscription& subscription) { return subscription.token == token; });
        subscriptions = std::move(next);
    }

    bool HasSubscribers() const { return !Snapshot()->empty(); }

    void Raise(const Args&... args) const
    {
        for (const Subscription& subscription : *Snapshot())
            (*subscription.handler)(args...);
    }

private:
    struct Subscription
    {
        EventToken token;
        std::shared_ptr<const Handler> handler;
    };
    using Subscriptions = std::vector<Subscription>;

    std::shared_ptr<const Subscriptions> Snapshot() const
    {
        const std::lock_guard lock(mutex);
        return subscriptions;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const Subscriptions> subscriptions = std::make_shared<const Subscriptions>();
    std::uint64_t lastToken = 0;
};

} // namespace fizzmere::crash::recovery
