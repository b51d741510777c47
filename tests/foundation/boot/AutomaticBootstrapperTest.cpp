/*
 * Tests a boot that orders itself by dependencies. Each builder names its needs through its
 * parameters and publishes results under type keys. The bootstrapper tries the builders in turn,
 * sends one whose needs are unmet to the back of the queue, and fails once the remaining ones can
 * no longer be served. The animal types give the tests interfaces, base classes and objects that
 * implement more than one interface.
 */
#include "foundation/boot/AutomaticBootstrapper.h"

#include "foundation/boot/BootstrapException.h"

#include <gmock/gmock.h>

namespace pets {

// The virtual base matters for Cat, which reaches Object through both IPet and IHunter and must
// contain it only once.
struct IAnimal : virtual fizzmere::Object
{
    virtual int Legs() const = 0;
};
struct IPet : IAnimal
{};
struct IHunter : virtual fizzmere::Object
{
    virtual void Hunt() = 0;
};
struct Cat : IPet, IHunter
{
    int Legs() const override { return 4; }
    void Hunt() override {}
};
struct Kitten : Cat
{};
struct Bird : IPet
{
    int Legs() const override { return 2; }
};
struct Bowl
{
    int size = 0;
};

// Publishes the Cat as an IPet only, so its class and its other interface, IHunter, stay hidden
// from parameters. No name is given, yet the builder appears in the build order under this
// function's qualified name.
fizzmere::foundation::SystemBuilder CatSystemBuilder()
{
    return [] { return fizzmere::foundation::Publish<IPet>(fizzmere::New<Cat>()); };
}

} // namespace pets

namespace fizzmere::foundation {
namespace {

using namespace pets;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

class Bootstrapper : public testing::Test
{
protected:
    // Adds the builders and boots in one go, collecting each reported fraction. Tests that boot a
    // second time replace the bootstrapper first.
    const ComposerEntitiesRepository& Compose(const std::vector<SystemBuilder>& builders)
    {
        bootstrapper->AddComposerTypes(builders);
        return bootstrapper->Boot([this](float fraction) { progress.push_back(fraction); });
    }

    Ref<AutomaticBootstrapper> bootstrapper = New<AutomaticBootstrapper>();
    std::vector<float> progress;
};

TEST_F(Bootstrapper, MovesWaitingBuildersToTheBack)
{
    const auto& results = Compose({
        {"Feeder", [](const Bowl&) {}},
        {"Bowl", [](Ref<IPet> pet) { return Publish<Bowl>(Bowl{pet->Legs()}); }},
        CatSystemBuilder(),
        {"Free", [] {}},
    });

    EXPECT_THAT(bootstrapper->GetOrderAfterBuild(), ElementsAre("pets::CatSystemBuilder", "Free", "Bowl", "Feeder"));
    // Progress is reported before each attempt as builders done out of four. Feeder, Bowl and the
    // Cat are tried at 0, Free at 0.25, Feeder again at 0.5, Bowl at 0.5 and Feeder last at 0.75.
    // The repeated values are the attempts that had to wait.
    EXPECT_THAT(progress, ElementsAre(0, 0, 0, 0.25f, 0.5f, 0.5f, 0.75f));
    EXPECT_EQ(results.Get<Bowl>().size, 4);
}

TEST_F(Bootstrapper, MeetsAnInterfaceByTheOneKeyThatImplementsIt)
{
    Ref<IAnimal> received;
    const auto& results = Compose({CatSystemBuilder(), {"Vet", [&](Ref<IAnimal> animal) { received = animal; }}});
    EXPECT_TRUE(received == results.Get<IPet>());
    // Only parameters are matched through an interface. Reading a result needs the exact key it
    // was published under, here IPet.
    EXPECT_THAT([&] { results.Get<IAnimal>(); },
                ThrowsMessage<Error>(StrEq("Could not find build result of type pets::IAnimal")));
}

TEST_F(Bootstrapper, MeetsNeitherABaseClassNorAnInterfaceThatOnlyTheObjectImplements)
{
    const SystemBuilder owner{"Owner", [](Ref<Cat>, Ref<IHunter>) {}};
    EXPECT_THAT([&] { Compose({CatSystemBuilder(), owner}); },
                ThrowsMessage<BootstrapException>(HasSubstr(":\n\t\tpets::Cat\n\t\tpets::IHunter\n")));

    bootstrapper = New<AutomaticBootstrapper>();
    // The Kitten is keyed by its own class. It serves the IHunter parameter as an implementor, but
    // Cat is a base class and not an interface, so Cat alone is reported missing.
    bootstrapper->AddBuildResult(New<Kitten>());
    EXPECT_THAT([&] { Compose({owner}); },
                ThrowsMessage<BootstrapException>(testing::EndsWith("parameters:\n\t\tpets::Cat\n")));
}

TEST_F(Bootstrapper, AWaitingBuilderMeetsWhatWasPublishedAfterItFirstAsked)
{
    Ref<IAnimal> received;
    // Vet is tried first and finds nothing, then meets the Cat on its second turn.
    Compose({{"Vet", [&](Ref<IAnimal> animal) { received = animal; }}, CatSystemBuilder()});
    EXPECT_TRUE(received && received->Legs() == 4);

    // A second implementor published while it waits makes its question ambiguous.
    bootstrapper = New<AutomaticBootstrapper>();
    EXPECT_THAT(
        [&] {
            // Vet's first try finds no animal. By its second turn both IPet and Bird are published
            // and implement IAnimal, so the boot fails instead of picking one.
            Compose({{"Vet", [](Ref<IAnimal>) {}}, CatSystemBuilder(), {"Aviary", [] {
                                                                            return Publish<Bird>(New<Bird>());
                                                                        }}});
        },
        ThrowsMessage<Error>(HasSubstr("from type pets::IAnimal for usage as parameter for a Vet.")));
}

TEST_F(Bootstrapper, RefusesASecondPublicationAndAnAmbiguousParameter)
{
    EXPECT_THAT([&] { Compose({CatSystemBuilder(), CatSystemBuilder()}); },
                ThrowsMessage<Error>(StrEq("pets::IPet is already created!")));

    bootstrapper = New<AutomaticBootstrapper>();
    // Neither object is keyed as IPet itself, so both qualify equally for the parameter.
    bootstrapper->AddBuildResults({New<Cat>(), New<Bird>()});
    EXPECT_THAT([&] { Compose({{"Vet", [](Ref<IPet>) {}}}); },
                ThrowsMessage<Error>(HasSubstr("from type pets::IPet for usage as parameter for a Vet.")));
}

TEST_F(Bootstrapper, ConfiguredRulesServeParametersOfOneTypeInOrder)
{
    std::vector<int> legs;
    const SystemBuilder vet{"Vet", [&](Ref<IPet> a, Ref<IPet> b, Ref<IPet> c, Ref<IAnimal> d) {
                                legs = {a->Legs(), b->Legs(), c->Legs(), d->Legs()};
                            }};
    // Values are handed out by position. The first IPet parameter gets the Bird with 2 legs, while
    // the second, whose value is null, and the third, which has none, fall back to the published
    // Cat with 4.
    bootstrapper->Injection().ForComposer(vet).GivenType<IPet>().UseValue(New<Bird>(), nullptr);
    // Without this rule the IAnimal parameter would match the IPet key and get the Cat. The rule
    // asks for a Bird, which the Late builder publishes under the plain Object key.
    bootstrapper->Injection().ForComposer(vet).GivenAbstraction<IAnimal>().UseImplementor<Bird>();

    Compose({vet, CatSystemBuilder(), {"Late", [] { return Publish<Object>(New<Bird>()); }}});
    EXPECT_THAT(legs, ElementsAre(2, 4, 4, 2));
}

TEST_F(Bootstrapper, ReportsOnlyRootCauses)
{
    // C lacks only the Bowl that B would have published, so it is a consequence and stays out of
    // the message. Publishing null does not count as providing an IHunter, which leaves B as the
    // root cause.
    const std::vector<SystemBuilder> builders{
        {"C", [](Bowl) {}},
        {"B", [](Ref<IHunter>) { return Publish<Bowl>({}); }},
        {"Empty", [] { return Publish<IHunter>(nullptr); }},
    };
    EXPECT_THAT([&] { Compose(builders); },
                ThrowsMessage<BootstrapException>(StrEq(
                    "Failed booting. The following objects was not provided by any booted composer, nor provided as "
                    "initialization objects:\n\tpets::IHunter\n"
                    "The following composers failed booting due to these missing objects:\n"
                    "\tB, missing parameters:\n\t\tpets::IHunter\n")));
}

TEST_F(Bootstrapper, KeepsListenersAlive)
{
    Weak<Cat> listener;
    Compose({{"Listener", [&] {
                  auto cat = New<Cat>();
                  listener = cat;
                  // Nothing is published, and the local reference ends with the builder. The kept
                  // reference is what holds the Cat alive after the boot.
                  return Publish<>().Keep(cat);
              }}});
    EXPECT_TRUE(listener);
}

} // namespace
} // namespace fizzmere::foundation
