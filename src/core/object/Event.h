#pragma once

#include "core/object/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace fizzmere {

/// Names one subscription, for removing it. The default token names none.
enum class EventToken : std::uint64_t
{
    None
};

namespace detail {

/// The part of Event that does not depend on its arguments.
class EventBase
{
public:
    void Unsubscribe(EventToken token);

    /// Removes every handler that was subscribed for this object.
    void UnsubscribeAll(const Object* subscriber);
    void Clear();

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    int SubscriberCount() const;

protected:
    using MethodKey = std::array<std::byte, sizeof(void (Object::*)())>;

    struct Subscription
    {
        Weak<const Object> subscriber;
        bool hasSubscriber = false;
        MethodKey method{};
        std::shared_ptr<const void> handler;
        EventToken token = EventToken::None;

        bool IsLive() const { return !hasSubscriber || subscriber; }
    };

    template <class Method>
    static MethodKey KeyOf(Method method)
    {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    EventToken Add(const Object* subscriber, MethodKey method, std::shared_ptr<const void> handler);
    void RemoveLast(const Object* subscriber, MethodKey method);
    void ForEachHandler(void (*call)(const void* handler, void* context), void* context) const;

private:
    void RemoveWhere(const std::function<bool(const Subscription&)>& matches);

    /// The list to change in place, or a copy of it while a raise holds it.
    std::vector<Subscription>& Writable();

    /// Shared with the raises under way, which take their snapshot without copying; changed in place only while no
    /// raise holds it.
    std::shared_ptr<std::vector<Subscription>> subscriptions;
};

} // namespace detail

/// Calls its handlers in the order in which they subscribed. Main thread only.
///
/// A raise works on a snapshot: a handler added during it waits for the next raise, and one removed during it still
/// runs. An event never keeps a subscriber alive; the handlers of one that is gone are skipped.
template <class... Args>
class Event : public detail::EventBase
{
public:
    using Handler = std::function<void(Args...)>;

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    EventToken Subscribe(T* subscriber, Method method)
    {
        return Add(subscriber, KeyOf(method), Share([=](Args... args) { (subscriber->*method)(args...); }));
    }

    /// A handler that lasts as long as the subscriber, so it may capture `this`.
    EventToken Subscribe(const Object* subscriber, Handler handler)
    {
        return Add(subscriber, {}, Share(std::move(handler)));
    }

    /// A handler that stays until it is removed by its token.
    EventToken Subscribe(Handler handler) { return Add(nullptr, {}, Share(std::move(handler))); }

    /// Removes the latest subscription of this method, if there is one.
    template <class T, class Method>
    void Unsubscribe(T* subscriber, Method method)
    {
        RemoveLast(subscriber, KeyOf(method));
    }
    using EventBase::Unsubscribe;

    void Raise(Args... args) const
    {
        auto call = [&](const void* handler) { (*static_cast<const Handler*>(handler))(args...); };
        ForEachHandler([](const void* handler, void* context) { (*static_cast<decltype(call)*>(context))(handler); },
                       &call);
    }

private:
    static std::shared_ptr<const void> Share(Handler handler) { return std::make_shared<Handler>(std::move(handler)); }
};

} // namespace fizzmere
