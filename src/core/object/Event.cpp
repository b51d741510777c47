#include "core/object/Event.h"

#include <algorithm>
#include <atomic>

namespace fizzmere::detail {

struct Subscription
{
    Weak<const Object> subscriber;
    MethodKey method{};
    EventToken token = EventToken::None;
    bool hasSubscriber = false;
    EventHandler handler;

    bool IsLive() const { return !hasSubscriber || subscriber; }
};

/// The subscriptions of one event in a single block: a count of its holders, then the entries in their order.
class alignas(Subscription) SubscriptionList
{
public:
    static SubscriptionList* Make(int capacity)
    {
        void* block = ::operator new(sizeof(SubscriptionList) + sizeof(Subscription) * capacity,
                                     std::align_val_t{alignof(SubscriptionList)});
        return ::new (block) SubscriptionList(capacity);
    }

    /// A list of its own with the same entries, and room for one more.
    static SubscriptionList* CopyOf(SubscriptionList& other)
    {
        SubscriptionList* copy = Make(std::max(other.size + 1, 2));
        try
        {
            for (const Subscription& entry : other)
                copy->Append(Subscription(entry));
        }
        catch (...)
        {
            copy->Drop();
            throw;
        }
        return copy;
    }

    void Hold() { ++holders; }

    /// Frees the block when its last holder lets go.
    void Drop()
    {
        if (--holders > 0)
            return;
        std::destroy(begin(), end());
        this->~SubscriptionList();
        ::operator delete(this, std::align_val_t{alignof(SubscriptionList)});
    }

    bool IsShared() const { return holders > 1; }
    bool IsFull() const { return size == capacity; }
    int Capacity() const { return capacity; }

    Subscription* begin() { return reinterpret_cast<Subscription*>(this + 1); }
    Subscription* end() { return begin() + size; }
    const Subscription* begin() const { return reinterpret_cast<const Subscription*>(this + 1); }
    const Subscription* end() const { return begin() + size; }
    int Size() const { return size; }

    /// Only while there is room.
    void Append(Subscription&& entry)
    {
        ::new (static_cast<void*>(end())) Subscription(std::move(entry));
        ++size;
    }

    /// Moves the entries into a larger block of their own and frees this one, which nothing else may hold.
    SubscriptionList* Grown()
    {
        SubscriptionList* larger = Make(capacity * 2);
        for (Subscription& entry : *this)
            larger->Append(std::move(entry));
        Drop();
        return larger;
    }

    /// Keeps the order of the others.
    template <class Predicate>
    void EraseWhere(Predicate matches)
    {
        Subscription* const kept = std::remove_if(begin(), end(), matches);
        std::destroy(kept, end());
        size = static_cast<int>(kept - begin());
    }

    void EraseAt(int place)
    {
        std::move(begin() + place + 1, end(), begin() + place);
        std::destroy_at(end() - 1);
        --size;
    }

private:
    explicit SubscriptionList(int capacity) : capacity(capacity) {}

    int holders = 1;
    int size = 0;
    int capacity;
};

namespace {

/// Room for the handlers that most events have: one rule or visual each, a few of them on one piece.
constexpr int FirstCapacity = 2;

/// Lets go of a raise's snapshot however the raise ends.
struct Snapshot
{
    explicit Snapshot(SubscriptionList* list) : list(list) { list->Hold(); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() { list->Drop(); }

    SubscriptionList* list;
};

} // namespace

EventBase::EventBase(const EventBase& other) : subscriptions(other.subscriptions)
{
    if (subscriptions)
        subscriptions->Hold();
}

EventBase::EventBase(EventBase&& other) noexcept : subscriptions(std::exchange(other.subscriptions, nullptr)) {}

EventBase& EventBase::operator=(const EventBase& other)
{
    if (other.subscriptions)
        other.subscriptions->Hold();
    Clear();
    subscriptions = other.subscriptions;
    return *this;
}

EventBase& EventBase::operator=(EventBase&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        subscriptions = std::exchange(other.subscriptions, nullptr);
    }
    return *this;
}

EventBase::~EventBase()
{
    Clear();
}

void EventBase::Unsubscribe(EventToken token)
{
    if (!subscriptions)
        return;
    // Tokens are unique. A copy of a list that a raise holds keeps the order, so the place holds in it.
    const Subscription* found = std::ranges::find(*subscriptions, token, &Subscription::token);
    if (found == subscriptions->end())
        return;
    const auto place = static_cast<int>(found - subscriptions->begin());
    Writable().EraseAt(place);
}

void EventBase::UnsubscribeAll(const Object* subscriber)
{
    const auto matches = [subscriber](const Subscription& entry) {
        return entry.hasSubscriber && entry.subscriber == subscriber;
    };
    if (subscriptions && std::ranges::any_of(*subscriptions, matches))
        Writable().EraseWhere(matches);
}

void EventBase::Clear()
{
    if (subscriptions)
        std::exchange(subscriptions, nullptr)->Drop();
}

int EventBase::SubscriberCount() const
{
    return subscriptions ? static_cast<int>(std::ranges::count_if(*subscriptions, &Subscription::IsLive)) : 0;
}

EventToken EventBase::Add(const Object* subscriber, MethodKey method, EventHandler handler)
{
    static std::atomic<std::uint64_t> lastToken = 0;
    const EventToken token{++lastToken};

    SubscriptionList* list = &Writable();
    list->EraseWhere([](const Subscription& entry) { return !entry.IsLive(); });
    if (list->IsFull())
        subscriptions = list = list->Grown();
    list->Append({subscriber, method, token, subscriber != nullptr, std::move(handler)});
    return token;
}

void EventBase::RemoveLast(const Object* subscriber, MethodKey method)
{
    if (!subscriptions)
        return;
    for (int place = subscriptions->Size() - 1; place >= 0; --place)
    {
        const Subscription& entry = subscriptions->begin()[place];
        if (entry.subscriber == subscriber && entry.method == method)
        {
            Writable().EraseAt(place);
            return;
        }
    }
}

void EventBase::ForEachHandler(void (*call)(EventHandler& handler, void* context), void* context) const
{
    if (!subscriptions)
        return;
    // A handler may destroy this event, so nothing below touches it; while the snapshot is held, whatever changes the
    // event's list changes a copy of it, so this one stays as it is.
    const Snapshot snapshot(subscriptions);
    for (Subscription& entry : *snapshot.list)
    {
        if (!entry.hasSubscriber)
            call(entry.handler, context);
        else if (const Ref<const Object> subscriber = entry.subscriber.Lock())
            call(entry.handler, context);
    }
}

SubscriptionList& EventBase::Writable()
{
    if (!subscriptions)
        subscriptions = SubscriptionList::Make(FirstCapacity);
    else if (subscriptions->IsShared())
    {
        SubscriptionList* const copy = SubscriptionList::CopyOf(*subscriptions);
        subscriptions->Drop();
        subscriptions = copy;
    }
    return *subscriptions;
}

} // namespace fizzmere::detail
