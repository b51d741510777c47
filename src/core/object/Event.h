#pragma once

#include "core/object/Ref.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// The events by which objects tell their subscribers what happened.

namespace fizzmere {

/// Names one subscription, for removing it. The default token names none.
enum class EventToken : std::uint64_t
{
    None
};

namespace detail {

/// What a handler kept by an event has room for in its subscription: a subscriber and a method, or a lambda of a few
/// captures (a function wrapper among them). A larger one goes to the heap.
inline constexpr std::size_t HandlerRoom = 48;

struct HandlerKind
{
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;
    void (*destroy)(void* handler) noexcept;
};

template <class F>
struct HandlerOf
{
    static constexpr bool InRoom =
        sizeof(F) <= HandlerRoom && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    static F& Get(void* room)
    {
        if constexpr (InRoom)
            return *std::launder(static_cast<F*>(room));
        else
            return **std::launder(static_cast<F**>(room));
    }

    template <class Source>
    static void Make(void* room, Source&& source)
    {
        if constexpr (InRoom)
            ::new (room) F(std::forward<Source>(source));
        else
            ::new (room) F*(new F(std::forward<Source>(source)));
    }

    static void Copy(void* to, const void* from) { Make(to, Get(const_cast<void*>(from))); }

    static void Move(void* to, void* from) noexcept
    {
        if constexpr (InRoom)
            ::new (to) F(std::move(Get(from)));
        else
            ::new (to) F*(std::exchange(*std::launder(static_cast<F**>(from)), nullptr));
    }

    static void Destroy(void* room) noexcept
    {
        if constexpr (InRoom)
            Get(room).~F();
        else
            delete *std::launder(static_cast<F**>(room));
    }

    static constexpr HandlerKind Kind{&Copy, &Move, &Destroy};
};

/// A handler of any type, with the caller that its event casts back to the event's own signature.
class EventHandler
{
public:
    using ErasedCall = void (*)();

    EventHandler() = default;

    template <class F, class Source>
    EventHandler(std::in_place_type_t<F>, Source&& source, ErasedCall call) : kind(&HandlerOf<F>::Kind), call(call)
    {
        HandlerOf<F>::Make(room, std::forward<Source>(source));
    }

    EventHandler(const EventHandler& other) : call(other.call)
    {
        if (other.kind)
            other.kind->copy(room, other.room);
        kind = other.kind;
    }

    EventHandler(EventHandler&& other) noexcept : kind(other.kind), call(other.call)
    {
        if (kind)
            kind->move(room, other.room);
    }

    EventHandler& operator=(const EventHandler& other)
    {
        if (this != &other)
            *this = EventHandler(other);
        return *this;
    }

    EventHandler& operator=(EventHandler&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            if (other.kind)
                other.kind->move(room, other.room);
            kind = other.kind;
            call = other.call;
        }
        return *this;
    }

    ~EventHandler() { Reset(); }

    void* Target() { return room; }
    ErasedCall Call() const { return call; }

private:
    void Reset() noexcept
    {
        if (kind)
            kind->destroy(room);
        kind = nullptr;
    }

    const HandlerKind* kind = nullptr;
    ErasedCall call = nullptr;
    alignas(std::max_align_t) std::byte room[HandlerRoom];
};

class SubscriptionList;

/// Tells apart the methods of one subscriber.
using MethodKey = std::array<std::byte, sizeof(void (Object::*)())>;

/// The part of Event that does not depend on its arguments.
class EventBase
{
public:
    EventBase() = default;
    EventBase(const EventBase& other);
    EventBase(EventBase&& other) noexcept;
    EventBase& operator=(const EventBase& other);
    EventBase& operator=(EventBase&& other) noexcept;
    ~EventBase();

    void Unsubscribe(EventToken token);

    /// Removes every handler that was subscribed for this object.
    void UnsubscribeAll(const Object* subscriber);
    void Clear();

    /// Removes every handler, and keeps the room for the next ones unless a raise still holds the list.
    void RemoveAll();

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    int SubscriberCount() const;

protected:
    template <class Method>
    static MethodKey KeyOf(Method method)
    {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    EventToken Add(const Object* subscriber, MethodKey method, EventHandler handler);
    void RemoveLast(const Object* subscriber, MethodKey method);
    void ForEachHandler(void (*call)(EventHandler& handler, void* context), void* context) const;

private:
    /// The list to change in place, or a copy of it while a raise (or a copy of the event) holds it.
    SubscriptionList& Writable();

    /// One block, shared with the raises under way (and with copies of the event), which take their snapshot
    /// without copying; changed in place only while nothing else holds it.
    SubscriptionList* subscriptions = nullptr;
};

} // namespace detail

/// Calls its handlers in the order in which they subscribed. Main thread only.
///
/// A raise works on a snapshot: a handler added during it waits for the next raise, and one removed during it still
/// runs. An event never keeps a subscriber alive; the handlers of one that is gone are skipped.
///
/// A handler may be any callable that can be copied; the small ones that the game makes are kept without allocating.
template <class... Args>
class Event : public detail::EventBase
{
public:
    using Handler = std::function<void(Args...)>;

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    EventToken Subscribe(T* subscriber, Method method)
    {
        return Add(subscriber, KeyOf(method),
                   Wrap([subscriber, method](Args... args) { (subscriber->*method)(args...); }));
    }

    /// A handler that lasts as long as the subscriber, so it may capture `this`.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, Args...>
    EventToken Subscribe(const Object* subscriber, F&& handler)
    {
        return Add(subscriber, {}, Wrap(std::forward<F>(handler)));
    }

    /// A handler that stays until it is removed by its token.
    template <class F>
        requires std::is_invocable_v<std::decay_t<F>&, Args...>
    EventToken Subscribe(F&& handler)
    {
        return Add(nullptr, {}, Wrap(std::forward<F>(handler)));
    }

    /// Removes the latest subscription of this method, if there is one.
    template <class T, class Method>
    void Unsubscribe(T* subscriber, Method method)
    {
        RemoveLast(subscriber, KeyOf(method));
    }
    using EventBase::Unsubscribe;

    void Raise(Args... args) const
    {
        auto call = [&](detail::EventHandler& handler) {
            reinterpret_cast<Call>(handler.Call())(handler.Target(), args...);
        };
        ForEachHandler(
            [](detail::EventHandler& handler, void* context) { (*static_cast<decltype(call)*>(context))(handler); },
            &call);
    }

private:
    using Call = void (*)(void* handler, Args... args);

    template <class F>
    static void CallAs(void* handler, Args... args)
    {
        std::invoke(detail::HandlerOf<F>::Get(handler), args...);
    }

    template <class F>
    static detail::EventHandler Wrap(F&& handler)
    {
        using Stored = std::decay_t<F>;
        return detail::EventHandler(std::in_place_type<Stored>, std::forward<F>(handler),
                                    reinterpret_cast<detail::EventHandler::ErasedCall>(&CallAs<Stored>));
    }
};

} // namespace fizzmere
