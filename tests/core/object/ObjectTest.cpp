#include "core/Error.h"
#include "core/object/Event.h"

#include <gmock/gmock.h>

#include <thread>

namespace fizzmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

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
    const auto before = Object::LiveCount();
    Ref<IPet> pet = New<Cat>();
    const Weak<IHunter> hunter = Cast<IHunter>(pet);
    EXPECT_TRUE(hunter == pet);
    EXPECT_EQ(Object::LiveCount(), before + 1);

    pet = nullptr;
    EXPECT_FALSE(hunter);
    EXPECT_FALSE(hunter.Lock());
    EXPECT_FALSE(Weak<Object>(hunter));
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Ref, MisuseThrowsAndNamesTheType)
{
    const Ref<IPet> dog = New<Dog>();
    const std::vector<int> numbers{1};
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
    event.Subscribe(New<Listener>().Get(), &Listener::Hear);
    event.Unsubscribe(listener.Get(), &Listener::Hear);

    event.Raise(7);
    EXPECT_THAT(listener->heard, ElementsAre(7, 0));
    EXPECT_EQ(event.SubscriberCount(), 2);
}

TEST(Event, ARaiseWorksOnASnapshot)
{
    Event<> event;
    std::string calls;
    EventToken second{};
    event.Subscribe([&] {
        calls += 'a';
        event.Unsubscribe(second);
        event.Subscribe([&] { calls += 'c'; });
    });
    second = event.Subscribe([&] { calls += 'b'; });

    event.Raise();
    event.Raise();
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
    event->Subscribe(listener.Get(), [&, self = listener.Get()](int value) {
        listener = nullptr;
        event.reset();
        self->Hear(value);
    });
    event->Subscribe([&](int value) { later = value; });

    event->Raise(3);
    EXPECT_FALSE(watched);
    EXPECT_EQ(later, 3);
}

} // namespace
} // namespace fizzmere
