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

namespace {

/// Blocks of the first size that events have let go, for the next events that get their first handler: the pieces of a
/// level come and go by the hundred, each with events of its own. Each thread keeps up to a few hundred; they are freed
/// when the thread ends. This part is trivial to destroy, so that an event let go after that still finds it, closed.
struct SpareBlocks
{
    static constexpr int Limit = 256;

    void* first = nullptr;
    int count = 0;
    bool closerMade = false;
    bool closed = false;
};

constexpr std::align_val_t BlockAlignment{alignof(Subscription)};

thread_local SpareBlocks spareBlocks;

/// Frees the thread's spare blocks as it ends, and keeps later ones from joining them.
struct SpareBlocksCloser
{
    bool made = false;

    ~SpareBlocksCloser()
    {
        spareBlocks.closed = true;
        while (void* block = spareBlocks.first)
        {
            spareBlocks.first = *static_cast<void**>(block);
            ::operator delete(block, BlockAlignment);
        }
        spareBlocks.count = 0;
    }
};

thread_local SpareBlocksCloser spareBlocksCloser;

void* TakeSpareBlock()
{
    void* const block = spareBlocks.first;
    if (block)
    {
        spareBlocks.first = *static_cast<void**>(block);
        --spareBlocks.count;
    }
    return block;
}

/// False when the block must be freed.
bool KeepSpareBlock(void* block)
{
    if (spareBlocks.count == SpareBlocks::Limit || spareBlocks.closed)
        return false;
    if (!spareBlocks.closerMade)
    {
        // The first use of the closer in a thread has it destroyed at the thread's end.
        spareBlocksCloser.made = true;
        spareBlocks.closerMade = true;
    }
    *static_cast<void**>(block) = spareBlocks.first;
    spareBlocks.first = block;
    ++spareBlocks.count;
    return true;
}

} // namespace

/// The subscriptions of one event in a single block: a count of its holders, then the entries in their order.
class alignas(Subscription) SubscriptionList
{
public:
    static SubscriptionList* Make(int capacity)
    {
        void* block = capacity == FirstCapacity ? TakeSpareBlock() : nullptr;
        if (!block)
            block = ::operator new(BytesFor(capacity), BlockAlignment);
        return ::new (block) SubscriptionList(capacity);
    }

    /// A list of its own with the same entries, and room for one more.
    static SubscriptionList* CopyOf(SubscriptionList& other)
    {
        SubscriptionList* copy = Make(std::max(other.size + 1, FirstCapacity));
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

    void Hold() { holders.fetch_add(1, std::memory_order_relaxed); }

    /// Frees the block when its last holder lets go.
    void Drop()
    {
        if (holders.fetch_sub(1, std::memory_order_acq_rel) > 1)
            return;
        std::destroy(begin(), end());
        const int blockCapacity = capacity;
        this->~SubscriptionList();
        if (blockCapacity != FirstCapacity || !KeepSpareBlock(this))
            ::operator delete(this, BytesFor(blockCapacity), BlockAlignment);
    }

    bool IsShared() const { return holders.load(std::memory_order_acquire) > 1; }
    bool IsFull() const { return size == capacity; }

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

    void Append(const Object* subscriber, MethodKey method, EventToken token, EventHandler&& handler)
    {
        ::new (static_cast<void*>(end()))
            Subscription{subscriber, method, token, subscriber != nullptr, std::move(handler)};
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

    /// Room for the handlers that most events have: one rule or visual each, a few of them on one piece.
    static constexpr int FirstCapacity = 2;

private:
    static std::size_t BytesFor(int capacity) { return sizeof(SubscriptionList) + sizeof(Subscription) * capacity; }

    explicit SubscriptionList(int capacity) : capacity(capacity) {}

    /// Atomic, so that raises of one event on two threads may share its list.
    std::atomic<int> holders = 1;
    int size = 0;
    int capacity;
};

namespace {

/// Word by word: compared as bytes, the keys would be compared one byte at a time.
bool SameMethod(const MethodKey& one, const MethodKey& other)
{
    return std::memcmp(one.data(), other.data(), sizeof(MethodKey)) == 0;
}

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

void EventBase::RemoveAll()
{
    if (!subscriptions)
        return;
    if (subscriptions->IsShared())
        Clear();
    else
        subscriptions->EraseWhere([](const Subscription&) { return true; });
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
    list->Append(subscriber, method, token, std::move(handler));
    return token;
}

void EventBase::RemoveLast(const Object* subscriber, MethodKey method)
{
    if (!subscriptions)
        return;
    for (int place = subscriptions->Size() - 1; place >= 0; --place)
    {
        const Subscription& entry = subscriptions->begin()[place];
        if (SameMethod(entry.method, method) && entry.subscriber == subscriber)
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
        subscriptions = SubscriptionList::Make(SubscriptionList::FirstCapacity);
    else if (subscriptions->IsShared())
    {
        SubscriptionList* const copy = SubscriptionList::CopyOf(*subscriptions);
        subscriptions->Drop();
        subscriptions = copy;
    }
    return *subscriptions;
}

} // namespace fizzmere::detail
