/*
 * Registers a few bird types in several modules and checks which modules, types and members the
 * scanner finds for a given query. Birds supplies the registry shared by most scanner tests;
 * results are joined into one string of names, so order and repetition count as well as content.
 * The filter test works on module names alone, and the overriding test builds its own registry.
 */
#include "foundation/reflection/AssembliesScanner.h"

#include "core/Error.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "runtime/tools/AssemblyScanner.h"

#include <gmock/gmock.h>

namespace fizzmere::foundation {
namespace {

using enum AssemblyFilter;

struct Mark
{
    int rank = 0;
};
struct IFlies : virtual Object
{};
struct ISwims : virtual Object
{};
struct Bird : virtual Object
{
    int Age() const { return 3; }
    static int Count() { return 7; }
    int wings = 2;
};
struct Duck : Bird, IFlies, ISwims
{};
struct Crow : Bird, IFlies
{};
struct Dodo : Bird
{};
struct Aviary
{};
// An attribute that opts out of inheritance, in contrast to Mark, so an overriding member does not
// take it over.
struct Lone
{
    static constexpr bool inherited = false;
};
struct Singer : virtual Object
{
    virtual int Sing() const { return 1; }
};
struct Robin : Singer
{
    int Sing() const override { return 2; }
};

// Joins the names with spaces. No results give an empty string, which is how the tests below
// expect "nothing found".
template <class Item>
std::string Names(const std::vector<const Item*>& items)
{
    return Join(items, " ", [](const Item* item) { return item->Name(); });
}

// Fills the registry on the first call only; registering the types again on each call would
// duplicate them. The order of the calls below is the order in which queries list their results.
const TypeRegistry& Birds()
{
    static TypeRegistry registry;
    if (!registry.Modules().empty())
        return registry;

    TypeModule& package = registry.Package("birds");
    package.AddInterface<IFlies>("IFlies");
    package.AddInterface<ISwims>("ISwims");
    package.Add<Bird>("Bird")
        .Abstract()
        .Attributes(Mark{1})
        .Field("wings", &Bird::wings, Mark{})
        .Property("Age", &Bird::Age)
        .Method("Count", &Bird::Count, Mark{});
    package.Add<Aviary>("Aviary").StaticHolder().Method("Twice", &Bird::Count).Method("Twice", &Bird::Count);
    registry.Game().Add<Duck>("Duck").Base<Bird>().Implements<IFlies, ISwims>().Attributes(Mark{2});
    registry.Package("birds.tests").Add<Crow>("Crow").Base<Bird>().Implements<IFlies>();
    registry.Package("birds.extinct").Add<Dodo>("Dodo").Base<Bird>();
    return registry;
}

TEST(AssemblyFilter, TellsFamiliesApartByName)
{
    // Text after the comma is ignored. The plain game name is Runtime; in packages the part after
    // the package name decides, and an extra part before "tests" makes them EditorTests. An
    // unknown suffix matches nothing, not even All.
    const std::pair<const char*, std::vector<AssemblyFilter>> cases[] = {
        {"Fizzmere", {Runtime, Production, All}},
        {"Fizzmere-Editor, Version=1.0", {Editor, Production, All}},
        {"com.velmoragames.fibers, Version=1.0.0.0", {Runtime, Production, All}},
        {"com.velmoragames.fibers.editor", {Editor, Production, All}},
        {"com.velmoragames.fibers.tests", {RuntimeTests, Tests, All}},
        {"com.velmoragames.fibers.x.tests", {EditorTests, Tests, All}},
        {"com.velmoragames.fibers.x", {}},
        {"a.b.c.d.e.f", {}},
        {"", {}},
    };
    for (const auto& [name, expected] : cases)
    {
        // Tries each filter on each name, so a match too many fails just as a missing one does.
        for (const auto filter : {Runtime, Editor, Production, RuntimeTests, EditorTests, Tests, All})
            EXPECT_EQ(MatchesMultiFilter(name, filter), std::ranges::count(expected, filter) > 0) << name;
    }
    // Too many parts throw only under the known prefix; "a.b.c.d.e.f" above is just as long and
    // simply matches nothing.
    EXPECT_THAT([] { MatchesMultiFilter("com.velmoragames.a.b.c.d", All); },
                testing::ThrowsMessage<Error>("Wrong number of components for assembly com.velmoragames.a.b.c.d"));
}

TEST(AssembliesScanner, FindsTypesInRegistrationOrder)
{
    // An empty query leaves out interfaces and abstract classes, hence no Bird. Crow has no Mark
    // of its own but inherits Bird's. Dodo never appears, because its module has an unknown
    // suffix.
    const std::pair<TypeQueryObject, const char*> cases[] = {
        {{}, "Aviary Duck Crow"},
        {{.assemblyFilter = Runtime, .canBeInterface = true, .canBeAbstract = true}, "IFlies ISwims Bird Aviary Duck"},
        {{.hasAttributes = {&TypeOf<Mark>()}}, "Duck Crow"},
        {{.bindingFlags = BindingFlags::Public | BindingFlags::Instance}, "Duck Crow"},
        {{.bindingFlags = BindingFlags::Static}, "Aviary"},
        {{.inheritsFrom = &TypeOf<Bird>(), .canBeAbstract = true}, "Duck Crow"},
        {{.inheritsFrom = &TypeOf<IFlies>()}, ""},
        {{.implementsInterfaces = {&TypeOf<IFlies>(), &TypeOf<ISwims>()}}, "Duck"},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(Names(AssembliesScanner(Birds()).GetTypes(query)), expected);
    // Duck above shows that the game counts as Runtime, yet this call lists the package alone.
    EXPECT_EQ(Names(AssembliesScanner(Birds()).GetAssemblies(Runtime, true)), "com.velmoragames.birds");
}

TEST(AssembliesScanner, ListsAStaticMemberOnceAndAnInheritedOneForEachClass)
{
    const AssembliesScanner scanner(Birds());
    const QueryObject marked{Runtime, {&TypeOf<Mark>()}};
    EXPECT_EQ(Names(scanner.GetMethods(marked)), "Count");
    // The field is listed for Bird and again for Duck, which inherits it. Crow belongs to a tests
    // module and is outside Runtime. The static Count is not repeated for Duck.
    EXPECT_EQ(Names(scanner.GetFields(marked)), "wings wings");
    EXPECT_EQ(Names(scanner.GetProperties(marked)), "");
}

TEST(AssembliesScanner, CountsTheInheritableMarksOfAnOverriddenMember)
{
    TypeRegistry registry;
    TypeModule& package = registry.Package("songs");
    package.Add<Singer>("Singer").Method("Sing", &Singer::Sing, Mark{}, Lone{});
    package.Add<Robin>("Robin").Base<Singer>().Method("Sing", &Robin::Sing);

    const auto declaredIn = [&](const Type& attribute) {
        const auto methods = AssembliesScanner(registry).GetMethods({Runtime, {&attribute}});
        return Join(methods, " ", [](const Callable* method) { return method->DeclaringType().Name(); });
    };
    // Singer's method is listed for Singer and again for Robin. Robin's override has no attributes
    // of its own but takes over Mark; it does not take over Lone, so the last entry is missing
    // below.
    EXPECT_EQ(declaredIn(TypeOf<Mark>()), "Singer Singer Robin");
    EXPECT_EQ(declaredIn(TypeOf<Lone>()), "Singer Singer");
}

TEST(MemberQueries, LookUpByNameAndKind)
{
    // Called for its side effect: the lookups go straight to the types, which must have been
    // registered by then.
    Birds();
    EXPECT_EQ(GetProperty(TypeOf<Duck>(), "Age")->Get(ValueRef::Of(*New<Duck>())), Any(3));
    EXPECT_FALSE(GetField(TypeOf<Duck>(), "Age"));
    EXPECT_FALSE(GetMethod(TypeOf<Bird>(), "Count", BindingFlags::Instance));
    // Two methods share this name, so a lookup by name alone is ambiguous and throws, where an
    // unknown name or the wrong kind gives null.
    EXPECT_THROW(GetMethod(TypeOf<Aviary>(), "Twice"), Error);
    // Duck's own mark, rank 2, comes before the one it inherits from Bird, rank 1.
    EXPECT_EQ(GetAttributes<Mark>(TypeOf<Duck>()).at(0)->rank, 2);
}

TEST(AssemblyScanner, PutsTheGameFirstAndFiltersNoTypes)
{
    const runtime::AssemblyScanner scanner{AssembliesScanner(Birds())};
    // Interfaces and the abstract Bird are included here, and so is Dodo despite its suffix. Crow
    // stays out with its tests module.
    EXPECT_EQ(Names(scanner.IterateRuntimeTypes()), "Duck IFlies ISwims Bird Aviary Dodo");
    EXPECT_EQ(Names(scanner.GetTypesDerivedFrom(TypeOf<IFlies>())), "Duck");
    // Dodo is iterated above but is not among the types derived from Bird, so the two calls do not
    // cover the same modules.
    EXPECT_EQ(Names(scanner.GetTypesDerivedFrom(TypeOf<Bird>())), "Duck");
}

} // namespace
} // namespace fizzmere::foundation
