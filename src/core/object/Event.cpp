#include "core/object/Event.h"

#include <algorithm>

namespace fizzmere::detail {

void EventBase::Unsubscribe(EventToken token)
{
    if (!subscriptions)
        return;
    // Tokens are unique. The copy that a raise under way may call for keeps the order, so the place holds in it.
    const auto found = std::ranges::find(*subscriptions, token, &Subscription::token);
    if (found == subscriptions->end())
        return;
    const auto place = found - subscriptions->begin();
    std::vector<Subscription>& list = Writable();
    list.erase(list.begin() + place);
}

void EventBase::UnsubscribeAll(const Object* subscriber)
{
    RemoveWhere(
        [subscriber](const Subscription& entry) { return entry.hasSubscriber && entry.subscriber == subscriber; });
}

void EventBase::Clear()
{
    subscriptions.reset();
}

int EventBase::SubscriberCount() const
{
    return subscriptions ? static_cast<int>(std::ranges::count_if(*subscriptions, &Subscription::IsLive)) : 0;
}

EventToken EventBase::Add(const Object* subscriber, MethodKey method, std::shared_ptr<const void> handler)
{
    static std::atomic<std::uint64_t> lastToken = 0;
    const EventToken token{++lastToken};

    std::vector<Subscription>& list = Writable();
    std::erase_if(list, [](const Subscription& entry) { return !entry.IsLive(); });
    list.push_back({subscriber, subscriber != nullptr, method, std::move(handler), token});
    return token;
}

void EventBase::RemoveLast(const Object* subscriber, MethodKey method)
{
    if (!subscriptions)
        return;
    const auto last = std::find_if(subscriptions->rbegin(), subscriptions->rend(), [&](const Subscription& entry) {
        return entry.subscriber == subscriber && entry.method == method;
    });
    if (last != subscriptions->rend())
        Unsubscribe(last->token);
}

void EventBase::ForEachHandler(void (*call)(const void* handler, void* context), void* context) const
{
    // A handler may destroy this event, so nothing below touches it.
    const auto snapshot = subscriptions;
    if (!snapshot)
        return;
    for (const Subscription& entry : *snapshot)
    {
        const Ref<const Object> subscriber = entry.subscriber.Lock();
        if (subscriber || !entry.hasSubscriber)
            call(entry.handler.get(), context);
    }
}

void EventBase::RemoveWhere(const std::function<bool(const Subscription&)>& matches)
{
    if (subscriptions && std::ranges::any_of(*subscriptions, matches))
        std::erase_if(Writable(), matches);
}

std::vector<EventBase::Subscription>& EventBase::Writable()
{
    // A raise that is under way holds the list too, and its snapshot must not change.
    if (!subscriptions)
        subscriptions = std::make_shared<std::vector<Subscription>>();
    else if (subscriptions.use_count() > 1)
        subscriptions = std::make_shared<std::vector<Subscription>>(*subscriptions);
    return *subscriptions;
}

} // namespace fizzmere::detail
