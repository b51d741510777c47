/*
 * Registers a small family of ovens, bakers and systems in a registry owned by the fixture, loads
 * a chosen few into a container, and checks what the resolver builds, shares and reports. A test
 * picks its types with Scan, then resolves through the returned resolver, or through FailureOf
 * when the error text is what counts. Types left out of a scan stay registered and can still be
 * asked for, which is how missing providers are staged. Several messages are compared word for
 * word, so rewording them in the container breaks these tests.
 */
#include "foundation/di/DIContainer.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/ISystem.h"
#include "foundation/di/TypeEnumerator.h"
#include "game/RegisterTypes.h"

#include <gmock/gmock.h>

namespace fizzmere::foundation::di {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

struct IOven : virtual Object
{};
struct Oven : IOven
{};
struct Grill : IOven
{};
using Ovens = std::vector<Ref<IOven>>;

/// A class whose constructor takes one T.
template <class T>
struct Needs : virtual Object
{
    explicit Needs(T need) : need(std::move(need)) {}
    T need;
};
using Baker = Needs<Ref<IOven>>;
using Shop = Needs<Ref<Baker>>;

// Hen and Egg each need the other in their constructor, so neither can be built first.
struct Hen;
struct Egg : Needs<Ref<Hen>>
{
    using Needs::Needs;
};
struct Hen : Needs<Ref<Egg>>
{
    using Needs::Needs;
};

// Offers an oven but leaves baker null, so a container that takes dependencies from the fields of
// a system finds the first and has to report the second.
struct KitchenSystem : ISystem
{
    Ref<IOven> oven = New<Oven>();
    Ref<Baker> baker;
};
struct KitchenSystemBuilder : ISystemBuilder
{
    Ref<ISystem> Build() override { return New<KitchenSystem>(); }
};
// Builds the same system as KitchenSystemBuilder without the interface: a static Build, tied to
// its system by the SystemType attribute at registration.
struct YardSystemBuilder
{
    static Ref<KitchenSystem> Build() { return New<KitchenSystem>(); }
};
// Wants an oven just as Baker does, but is also an ISystemComposer, which makes it count among the
// systems when dependants are followed.
struct Cafe : Baker, ISystemComposer
{
    using Baker::Baker;
};
struct Broken : Object
{
    Broken() { throw Error("out of order"); }
};

struct DIContainerTest : testing::Test
{
    // The registered names matter as well as the types. "UnitTests" in Grill's name and the
    // separate module for Broken are what the default scan has to skip, and parameter names such
    // as "oven" are matched by named rules and printed in the resolve stack.
    DIContainerTest()
    {
        TypeModule& module = registry.Game();
        module.AddInterface<IOven>("Town.IOven");
        module.Add<Oven>("Town.Oven").Implements<IOven>();
        module.Add<Grill>("Town.UnitTests.Grill").Implements<IOven>();
        module.Add<Baker>("Town.Baker").Constructor<Ref<IOven>>({"oven"});
        module.Add<Shop>("Town.Shop").Constructor<Ref<Baker>>({"baker"});
        module.Add<Needs<Ovens>>("Town.Factory").Constructor<Ovens>({"ovens"});
        module.Add<Hen>("Town.Hen").Constructor<Ref<Egg>>({"egg"});
        module.Add<Egg>("Town.Egg").Constructor<Ref<Hen>>({"hen"});
        module.Add<KitchenSystem>("Town.KitchenSystem")
            .Field("oven", &KitchenSystem::oven)
            .Field("baker", &KitchenSystem::baker);
        module.Add<KitchenSystemBuilder>("Town.KitchenSystemBuilder").Implements<ISystemBuilder>();
        module.Add<YardSystemBuilder>("Town.YardSystemBuilder")
            .StaticHolder()
            .Attributes(SystemType{&TypeOf<KitchenSystem>()})
            .Method("Build", &YardSystemBuilder::Build);
        module.Add<Cafe>("Town.Cafe").Implements<ISystemComposer>().Constructor<Ref<IOven>>({"oven"});
        registry.Module("Elsewhere").Add<Broken>("Broken");
    }

    // Replaces the fixture's container. After a second call, go through FailureOf or the new
    // reference, since the earlier resolver came from the container that was let go.
    template <class... T>
    DIResolver& Scan()
    {
        container = New<DIContainer>(std::vector{&TypeOf<T>()...});
        return container->Resolver();
    }

    // Gives the message of the Error that resolving T throws, or an empty string when it succeeds.
    // Other exception types pass through and fail the test.
    template <class T>
    std::string FailureOf()
    {
        try
        {
            container->Resolver().Resolve(TypeOf<T>());
        }
        catch (const Error& error)
        {
            return error.Message();
        }
        return "";
    }

    TypeRegistry registry;
    Ref<DIContainer> container;
};

TEST_F(DIContainerTest, BuildsEachTypeOnceAndPrefersABuilderToPlainClasses)
{
    DIResolver& resolver = Scan<Oven, Grill, YardSystemBuilder, Cafe>();
    // Three sources could supply an IOven: Oven, Grill and the oven field of KitchenSystem. The
    // builder wins, so Cafe receives the very object that the system holds.
    const auto oven = resolver.Resolve<Cafe>()->need;
    EXPECT_EQ(container->InstanceLocator().Get<KitchenSystem>()->oven, oven);
    EXPECT_EQ(resolver.Resolve<IOven>(), oven);
    // The two instances are Cafe and KitchenSystem. The shared oven adds no third one, although it
    // was resolved twice.
    EXPECT_EQ(container->InstanceLocator().Count(), 2);
    EXPECT_THAT([&] { container->InstanceLocator().Get<Shop>(); },
                ThrowsMessage<Error>("No instance in DI cache for type Town.Shop"));
}

TEST_F(DIContainerTest, AMissingDependencyIsReportedOnceAndTheRestStaysBuilt)
{
    DIResolver& resolver = Scan<Shop, Baker>();
    // The stack runs from the innermost request outwards: Baker's unresolved oven first, then
    // Shop, which asked for Baker.
    EXPECT_EQ(FailureOf<Shop>(), "1 Error in resolver:\nMissingCandidatesError: No candidates for IOven\n"
                                 "--Resolve Stack--:\nBaker [Town.IOven oven] <-- <unresolved>\n"
                                 "Shop [Town.Baker baker] <-- Baker\nResolving Shop\n\n");
    // Shop and Baker were both built in spite of the error, with a null oven. Resolving Shop again
    // therefore returns the kept instance without throwing.
    EXPECT_EQ(container->InstanceLocator().Count(), 2);
    EXPECT_FALSE(resolver.Resolve<Shop>()->need->need);
}

TEST_F(DIContainerTest, ABatchReportsEveryKindOfErrorAtItsEnd)
{
    DIResolver& resolver = Scan<Oven, Grill, Broken>();
    // Inside a batch a failed Resolve returns null and its error is held back until
    // EndResolveBatch throws. Batches do not nest, so a second begin throws at once.
    resolver.BeginResolveBatch();
    EXPECT_THROW(resolver.BeginResolveBatch(), Error);
    EXPECT_FALSE(resolver.Resolve<IOven>());
    EXPECT_FALSE(resolver.Resolve<Broken>());
    // Asking for Broken twice adds one error, not two: the total is 2, one ambiguity and one
    // construction failure.
    EXPECT_FALSE(resolver.Resolve<Broken>());
    EXPECT_THAT([&] { resolver.EndResolveBatch(); },
                ThrowsMessage<ResolveException>(testing::AllOf(
                    StartsWith("2 Errors in resolver:\nAmbiguityError: Multiple providers of IOven wanted by : "
                               "Possible candidates are:\nTown.Oven\nTown.UnitTests.Grill\n"),
                    HasSubstr("ConstructionError: Caught exception in Broken :\n Exception: out of order"))));

    // Baker is not scanned, so Shop's need can only be met by the baker field of KitchenSystem,
    // which is null.
    Scan<Shop, KitchenSystemBuilder>();
    EXPECT_THAT(FailureOf<Shop>(), HasSubstr("KitchenSystem is returning NULL when asked for Baker."));
}

TEST_F(DIContainerTest, ACycleEndsTheRequestAndLeavesTheContainerUsable)
{
    DIResolver& resolver = Scan<Hen, Egg, Oven>();
    // A cycle aborts the request with its own message and not with the usual error count. The
    // later "1 Error" for Shop shows that nothing of it is carried over into the next request.
    EXPECT_THAT(FailureOf<Hen>(), StartsWith("Hen --> Egg --> Hen\n--Resolve Stack--:\nEgg [Town.Hen hen] <-- Hen\n"));
    EXPECT_TRUE(resolver.Resolve<Oven>());
    EXPECT_THAT(FailureOf<Shop>(), StartsWith("1 Error"));
}

template <int Position>
struct Link : Object
{};

// Stands in for a constructor with chosen dependencies. The product is a Link<0> whatever type was
// asked for, because only the depth of the chain matters.
struct LinkProducer : Producer
{
    LinkProducer(const Type& type, std::vector<WantedInjection> next) : Producer(ProducerKind::Class, type, next, type)
    {}
    Ref<Product> Construct(std::span<const Any>) const override { return Wrap(New<Link<0>>()); }
};

TEST_F(DIContainerTest, AChainMayBe101Long)
{
    const auto chain = []<int... Position>(std::integer_sequence<int, Position...>) {
        return std::vector{&TypeOf<Link<Position>>()...};
    }(std::make_integer_sequence<int, 102>());
    // Makes each link want its successor in the chain and the last one want nothing. The type must
    // be in the chain, or stepping past the result of find would be invalid.
    const ProducerCreator link = [&](const Type& type) {
        const auto next = std::ranges::find(chain, &type) + 1;
        return New<LinkProducer>(type, next == chain.end() ? std::vector<WantedInjection>{}
                                                           : std::vector<WantedInjection>{**next});
    };
    container = New<DIContainer>(chain, std::vector{link});
    // From Link<0> the chain is 102 types long, one too many; from Link<1> it is 101 and passes,
    // on the same container that has just failed.
    EXPECT_EQ(FailureOf<Link<0>>(), "Dependency depth exceeded 100. Suspicious behavior.");
    EXPECT_EQ(FailureOf<Link<1>>(), "");
}

TEST_F(DIContainerTest, RulesApplyByKindThenByConsumerThenByName)
{
    DIResolver& resolver = Scan<Oven, Grill, Baker, Cafe>();
    DIConfiguration& rules = container->Configuration();
    // With two ovens scanned, an unconfigured request would be ambiguous. Baker's parameter is
    // named "oven", so the named rule gives it a Grill, while Cafe has no rule of its own and
    // falls back to the general Oven.
    rules.ForAll().WhenInjecting<IOven>().Use<Oven>();
    rules.For<Baker>().WhenInjecting<IOven>().Use<Oven>();
    rules.For<Baker>().WhenInjecting<IOven>("oven").Use<Grill>();
    EXPECT_TRUE(Is<Grill>(resolver.Resolve<Baker>()->need));
    EXPECT_TRUE(Is<Oven>(resolver.Resolve<Cafe>()->need));

    struct Undescribed : IOven
    {};
    const Ref<IOven> given = New<Undescribed>();
    // An object rule for all consumers beats the type rule made for Baker, so the kind of rule is
    // weighed before the consumer. Undescribed is not registered, so the given object needs no
    // type description.
    rules.ForAll().WhenInjecting<IOven>().UseObject(given);
    EXPECT_EQ(resolver.ResolveIntoDependantType(TypeOf<IOven>(), TypeOf<Baker>()), Any(given));
}

TEST_F(DIContainerTest, AConfiguredListHasAGapForWhatIsMissing)
{
    DIResolver& resolver = Scan<Oven, Needs<Ovens>>();
    TypeConfiguration& rules = container->Configuration().ForAll();
    EXPECT_THROW(rules.WhenInjecting<IOven>().UseInstancesOfTypes({}), Error);
    // Grill is not scanned and has no provider. Its place in the list is kept as null, so
    // positions still match the configured types.
    rules.WhenInjecting<Ovens>().UseInstancesOfTypes({&TypeOf<Oven>(), &TypeOf<Grill>()});

    EXPECT_THAT(FailureOf<Needs<Ovens>>(), StartsWith("1 Error"));
    EXPECT_EQ(resolver.Resolve<Needs<Ovens>>()->need, (Ovens{resolver.Resolve<Oven>(), nullptr}));
}

TEST_F(DIContainerTest, DependantSystemsFollowButPlainClassesDoNot)
{
    using DIReporter::PrintListOfRemainingSystemBuildersNotBooted;
    DIResolver& resolver = Scan<Cafe, Baker, KitchenSystemBuilder>();
    container->Configuration().ResolveDependantSystemsWhenResolving<IOven>();
    EXPECT_EQ(PrintListOfRemainingSystemBuildersNotBooted(*container), "\nTown.Cafe\nTown.KitchenSystemBuilder");

    resolver.Resolve<IOven>();
    // One request for an oven boots both systems, KitchenSystem as the provider and Cafe as a
    // dependant. Baker also wants an oven but is no system, so the count stays at 2.
    EXPECT_EQ(PrintListOfRemainingSystemBuildersNotBooted(*container), "");
    EXPECT_EQ(container->InstanceLocator().Count(), 2);
}

TEST_F(DIContainerTest, DebugDataRecordsTheTreeAndWhoConsumedWhom)
{
    struct Visitor : NodeTraverser::IVisitor
    {
        void Enter(const ResolveStepDebugData& node) override { path += node.step->chosenProducer->Name() + "("; }
        void Leave(const ResolveStepDebugData&) override { path += ")"; }
        std::string path;
    } visitor;

    DIResolver& resolver = Scan<Baker, Oven>();
    // The builder must exist before the first Resolve, or the steps it is to record would already
    // be over.
    const auto debugData = New<DebugDataBuilder>(resolver);
    resolver.Resolve<Baker>();
    resolver.Resolve<Oven>();
    NodeTraverser::TraverseDependencies(*debugData, visitor);
    // Brackets show nesting: Oven appears inside Baker as a dependency, then again at the top for
    // the direct request, although it had been built by then.
    EXPECT_EQ(visitor.path, "Baker(Oven())Oven()");

    const ProducerDebugData* baker = debugData->Root()->children.front().producerDebugData;
    const ProducerDebugData* oven = debugData->Root()->children.back().producerDebugData;
    EXPECT_THAT(baker->dependencies, ElementsAre(oven));
    EXPECT_FALSE(baker->resolvedImplicitly);
    EXPECT_TRUE(oven->resolvedImplicitly && oven->resolvedExplicitly);
}

TEST_F(DIContainerTest, TheDefaultScanSkipsOtherModulesAndUnitTests)
{
    const auto types = TypeEnumerator::Default().Enumerate(registry);
    EXPECT_THAT(types, testing::Contains(&TypeOf<Oven>()));
    EXPECT_THAT(types, testing::Not(testing::Contains(testing::AnyOf(&TypeOf<Grill>(), &TypeOf<Broken>()))));

    // A container made without a type list cannot see the fixture's registry, so the game's own
    // types have to be registered first.
    game::RegisterAllTypes();
    EXPECT_FALSE(New<DIContainer>()->GetProducers().GetAllProducers().empty());
}

} // namespace
} // namespace fizzmere::foundation::di
