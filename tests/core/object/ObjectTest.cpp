/*
 * Covers the ownership of counted objects and the events built on it. Ref keeps an object alive
 * and Weak sees it only while it lives, which the tests confirm by comparing Object::LiveCount
 * before and after. An event ties a handler to a listener without owning it, and a raise runs the
 * handlers that were subscribed when it began, whatever they change on the way. Most event tests
 * append a letter per handler to a string, so one comparison shows both who ran and in which
 * order.
 */
#include "core/Error.h"
#include "core/object/Event.h"

#include <gmock/gmock.h>

#include <thread>

namespace fizzmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The virtual base gives Cat a single Object, and so a single count of owners, although it reaches
// it through two interfaces.
struct IPet : virtual Object
{};
struct IHunter : virtual Object
{};
struct Cat : IPet, IHunter
{};
struct Dog : IPet
{};

TEST(Ref, OwnsWhileWeakOnlyWatches)
{
    // The count covers all objects of the program, so the test compares it with its earlier value
    // and not with zero.
    const auto before = Object::LiveCount();
    Ref<IPet> pet = New<Cat>();
    const Weak<IHunter> hunter = Cast<IHunter>(pet);
    // The handles are of different interfaces, whose addresses within a Cat may differ, yet they
    // must compare as the same object.
    EXPECT_TRUE(hunter == pet);
    EXPECT_EQ(Object::LiveCount(), before + 1);

    pet = nullptr;
    EXPECT_FALSE(hunter);
    EXPECT_FALSE(hunter.Lock());
    // Converting a pointer to a virtual base reads the object itself, so the conversion must
    // notice that the object is gone before it does that.
    EXPECT_FALSE(Weak<Object>(hunter));
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Ref, MisuseThrowsAndNamesTheType)
{
    const Ref<IPet> dog = New<Dog>();
    const std::vector<int> numbers{1};
    // As answers a wrong type with an empty handle, where Cast throws.
    EXPECT_FALSE(As<Cat>(dog));
    EXPECT_THAT([&] { Cast<Cat>(dog); }, ThrowsMessage<Error>(HasSubstr("Cat")));
    EXPECT_THAT([] { Ref<Dog>()->ToString(); }, ThrowsMessage<Error>(HasSubstr("Dog")));
    EXPECT_THAT([] { Weak<Dog>()->ToString(); }, ThrowsMessage<Error>(HasSubstr("Dog")));
    EXPECT_THAT([&] { At(numbers, -1); }, ThrowsMessage<Error>(HasSubstr("vector<int>")));
}

TEST(Ref, AWorkerMayLockWhileTheLastOwnerLetsGo)
{
    const auto before = Object::LiveCount();
    for (int round = 0; round < 200; ++round)
    {
        // The worker is declared after cat and joins when its round ends, so no thread outlives
        // its round and the final count is settled. Either thread may turn out to release the last
        // reference.
        Ref<Cat> cat = New<Cat>();
        std::jthread worker([weak = Weak<Cat>(cat)] {
            for (int i = 0; i < 200; ++i)
                if (const Ref<Cat> locked = weak.Lock())
                    locked->ToString();
        });
        cat = nullptr;
    }
    EXPECT_EQ(Object::LiveCount(), before);
}

struct Reusable : Object
{
    using Object::RenewWeakHandles;
};

// A renewed object is one that earlier watchers saw go: only handles made after it see it.
TEST(Ref, RenewedWeakHandlesReadEmptyWhileLaterOnesSeeTheObject)
{
    const Ref<Reusable> object = New<Reusable>();
    EXPECT_TRUE(object->HasSingleOwner());
    // This first renewal happens before a handle exists, and a handle made afterwards must work as
    // usual.
    object->RenewWeakHandles();
    const Weak<Reusable> before = object;
    const Ref<Reusable> second = object;
    EXPECT_FALSE(object->HasSingleOwner());

    object->RenewWeakHandles();
    const Weak<Reusable> after = object;
    EXPECT_FALSE(before);
    EXPECT_FALSE(before.Lock());
    EXPECT_TRUE(after == object);
    // The object still lives, held by two owners, but the old handle counts as empty and therefore
    // no longer equals it.
    EXPECT_FALSE(before == object);

    // With no handle out, the object's link stays: later handles share it.
    const Weak<Reusable> again = object;
    EXPECT_TRUE(again == after);
}

struct Listener : Object
{
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

TEST(Event, RemovesTheLatestSubscriptionAndSkipsTheDead)
{
    Event<int> event;
    const auto listener = New<Listener>();
    event.Subscribe(listener.Get(), &Listener::Hear);
    event.Subscribe([&](int) { listener->Hear(0); });
    event.Subscribe(listener.Get(), &Listener::Hear);
    // The temporary listener dies at the end of this statement, because the event does not own it.
    // Its entry is neither called nor counted below.
    event.Subscribe(New<Listener>().Get(), &Listener::Hear);
    event.Unsubscribe(listener.Get(), &Listener::Hear);

    event.Raise(7);
    // 7 before 0 shows that the third subscription went and the first stayed. Removing the first
    // would give 0, 7.
    EXPECT_THAT(listener->heard, ElementsAre(7, 0));
    EXPECT_EQ(event.SubscriberCount(), 2);
}

TEST(Event, RemovingAllLeavesNoHandlerAndSparesARaiseUnderWay)
{
    Event<> event;
    std::string calls;
    const auto listener = New<Listener>();
    event.Subscribe([&] {
        calls += 'a';
        // The raise under way still calls b and c from its snapshot, and the event is empty once
        // it returns.
        event.RemoveAll();
    });
    event.Subscribe([&] { calls += 'b'; });
    event.Subscribe(listener.Get(), [&] { calls += 'c'; });

    event.Raise();
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(event.SubscriberCount(), 0);
    event.Raise();
    EXPECT_EQ(calls, "abc");

    event.Subscribe([&] { calls += 'd'; });
    event.RemoveAll();
    event.Subscribe([&] { calls += 'e'; });
    event.Raise();
    EXPECT_EQ(calls, "abce");
}

TEST(Event, ARaiseWorksOnASnapshot)
{
    Event<> event;
    std::string calls;
    EventToken second{};
    event.Subscribe([&] {
        calls += 'a';
        // The second raise passes the same token again, which by then matches nothing and must do
        // no harm.
        event.Unsubscribe(second);
        event.Subscribe([&] { calls += 'c'; });
    });
    second = event.Subscribe([&] { calls += 'b'; });

    event.Raise();
    event.Raise();
    // The first raise calls a and b, though a has just removed b. The second calls a and the c
    // added by the first, while the c it adds itself has to wait.
    EXPECT_EQ(calls, "abac");
}

// The list is changed in place while no raise holds it, so a copy must not share it.
TEST(Event, ACopyKeepsItsOwnHandlers)
{
    Event<> original;
    std::string calls;
    const EventToken first = original.Subscribe([&] { calls += 'a'; });
    Event<> copy = original;
    copy.Subscribe([&] { calls += 'b'; });
    original.Unsubscribe(first);
    original.Subscribe([&] { calls += 'c'; });

    original.Raise();
    calls += '|';
    copy.Raise();
    EXPECT_EQ(calls, "c|ab");
}

TEST(Event, AHandlerMayDropItsOwnerAndTheEvent)
{
    auto event = std::make_unique<Event<int>>();
    auto listener = New<Listener>();
    const Weak<Listener> watched = listener;
    int later = 0;
    // The handler captures a plain pointer and then drops the last owner. The call to Hear works
    // only because the raise holds the listener until the handler returns.
    event->Subscribe(listener.Get(), [&, self = listener.Get()](int value) {
        listener = nullptr;
        event.reset();
        self->Hear(value);
    });
    event->Subscribe([&](int value) { later = value; });

    event->Raise(3);
    EXPECT_FALSE(watched);
    // The snapshot outlives the event, so the second handler runs although the first destroyed it.
    EXPECT_EQ(later, 3);
}

// Nested raises each keep their own snapshot.
TEST(Event, ARaiseInsideARaiseSeesTheListAsItWasWhenItBegan)
{
    Event<int> event;
    std::string calls;
    EventToken last{};
    event.Subscribe([&](int depth) {
        calls += 'a';
        if (depth == 0)
            event.Raise(1);
    });
    event.Subscribe([&](int depth) {
        calls += 'b';
        if (depth == 1)
            event.Unsubscribe(last);
    });
    last = event.Subscribe([&](int) { calls += 'c'; });

    event.Raise(0);
    calls += '|';
    event.Raise(2);
    // The outer raise calls a, which starts the inner one: a, b, c, where b removes c for later
    // raises only. The outer one then goes on with b and c from its own snapshot, and the raise
    // after the bar finds just a and b.
    EXPECT_EQ(calls, "aabcbc|ab");
}

TEST(Event, KeepsTheOrderAsTheListGrowsAndShrinks)
{
    Event<int> event;
    const auto listener = New<Listener>();
    const auto other = New<Listener>();
    std::string calls;
    std::vector<EventToken> tokens;
    for (const char name : std::string("abcdef"))
        tokens.push_back(event.Subscribe([&calls, name](int) { calls += name; }));
    // This lambda is tied to other, so UnsubscribeAll can find it by its owner without a token.
    event.Subscribe(other.Get(), [&](int) { calls += 'x'; });
    event.Subscribe(listener.Get(), &Listener::Hear);
    event.Unsubscribe(tokens[1]);
    event.Unsubscribe(tokens[4]);
    event.Subscribe([&](int) { calls += 'g'; });
    event.UnsubscribeAll(other.Get());

    event.Raise(5);
    EXPECT_EQ(calls, "acdfg");
    EXPECT_THAT(listener->heard, ElementsAre(5));
    // a, c, d, f and g remain, plus the listener's Hear.
    EXPECT_EQ(event.SubscriberCount(), 6);
}

// The running handler stays where it is while the ones that it adds go to the event's own copy of the list.
TEST(Event, AHandlerThatSubscribesDuringItsRaiseKeepsItsCaptures)
{
    Event<> event;
    std::string calls;
    int added = 0;
    // A text of this length lies on the heap. If the list moved or freed the handler while it
    // runs, reading name after the loop would go wrong.
    event.Subscribe([&, name = std::string("first of the handlers, with a name too long for a short string")] {
        for (int i = 0; i < 8; ++i)
            event.Subscribe([&] { ++added; });
        calls += name.substr(0, 5);
    });

    event.Raise();
    EXPECT_EQ(calls, "first");
    EXPECT_EQ(added, 0);
    event.Raise();
    // The second raise calls the eight handlers of the first, and the eight added meanwhile do not
    // run yet.
    EXPECT_EQ(added, 8);
}

/// Counts its living copies.
struct Counted
{
    Counted() { ++alive; }
    // Declaring a copy constructor leaves the type without a move constructor, so a move counts as
    // a copy too and the balance holds.
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
    inline static int alive = 0;
};

// Small handlers are kept in the list itself and large ones on the heap; both must live exactly as long as their
// subscriptions, in the event and in its copies.
TEST(Event, AHandlerOfAnySizeLivesAsLongAsItsSubscriptions)
{
    std::string calls;
    {
        Event<char> event;
        const Counted counted;
        // The array's 100 bytes make the second handler a large one, while the first, with a
        // reference and a counter, stays small.
        const std::array<char, 100> large{'L'};
        const EventToken small = event.Subscribe([&calls, counted](char tag) { calls += tag; });
        event.Subscribe([&calls, counted, large](char tag) {
            calls += large[0];
            calls += tag;
        });
        Event<char> copy = event;
        event.Unsubscribe(small);

        event.Raise('1');
        copy.Raise('2');
        // The event has lost its small handler and gives L1. The copy, made earlier, has both and
        // gives 2 and then L2.
        EXPECT_EQ(calls, "L12L2");
        event.Clear();
        copy.Clear();
        // Only the local counted is left once both events are cleared.
        EXPECT_EQ(Counted::alive, 1);

        Event<char> later;
        later.Subscribe([&calls, counted, large](char tag) {
            calls += large[0];
            calls += tag;
        });
        Event<char> moved = std::move(later);
        moved.Raise('3');
        // The event that was moved from has no handlers any more, so nothing is added.
        later.Raise('4');
        EXPECT_EQ(calls, "L12L2L3");
    }
    EXPECT_EQ(Counted::alive, 0);
}

// A thread keeps the lists that its events let go for the next ones; they must go when it ends (the leak checker
// of the sanitized build sees them otherwise).
TEST(Event, AnEventMayComeAndGoOnAWorkerThread)
{
    int calls = 0;
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
        {
            // The event ends with each pass, so the next one can take up the list that it let go.
            Event<> event;
            event.Subscribe([&] { ++calls; });
            event.Raise();
        }
    }).join();
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace fizzmere
