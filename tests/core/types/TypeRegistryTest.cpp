/*
 * Registers a small family of types and then works on it by name: finding members, building
 * objects, writing fields and calling methods. The fixture repeats the registration in a fresh
 * registry for each test, while the Type objects come from TypeOf, which takes no registry. Any
 * carries a single value; ValueRef points into a live object, so members are written in place.
 * Types have to be added before Freeze succeeds, as it closes the registry.
 */
#include "core/types/TypeRegistry.h"

#include "core/Error.h"

#include <gmock/gmock.h>

#include <deque>

namespace fizzmere {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Hungry and Sleepy are separate bits, so as flags 3 reads as both names; 8 matches no name and is
// printed as its number.
enum class Mood
{
    Calm = 0,
    Hungry = 1,
    Sleepy = 2,
};

struct Label
{
    std::string text;
};

// With inherited set to false, the mark on Animal is not found through Cat; Label has no such
// member and is.
struct OwnMark
{
    static constexpr bool inherited = false;
};

struct Toy
{
    int size = 0;
};

// INamed and Animal both derive from Object virtually, so a Cat holds one Object and converts to
// it without ambiguity.
struct INamed : virtual Object
{
    virtual std::string Name() const = 0;
};

struct Animal : virtual Object
{
    int legs = 4;
    static inline int population = 7;
};

class Cat : public INamed, public Animal
{
public:
    Cat(std::string name, Ref<INamed> owner) : owner(std::move(owner)), name(std::move(name)) {}

    std::string Name() const override { return name; }
    int Feed(int wafers) { return eaten += wafers; }

    // The fixture adds Cat without a name or members, and they come from here. As part of Cat, the
    // setter below can write the private name.
    static void Describe(TypeBuilder<Cat>& type)
    {
        type.Name("Pets.Cat")
            .Base<Animal>()
            .Implements<INamed>()
            .Constructor<std::string, Ref<INamed>>({"name", "owner"})
            .PrivateConstructor<>()
            .Field("toys", &Cat::toys, Label{"playthings"})
            .Field("moods", &Cat::moods)
            .Property("Name", &Cat::Name, [](Cat& cat, std::string value) { cat.name = std::move(value); })
            .Method("Feed", &Cat::Feed);
    }

    std::vector<Toy> toys;
    std::map<std::string, std::optional<Mood>> moods;
    Ref<INamed> owner;

private:
    friend Access;
    Cat() = default;

    std::string name;
    int eaten = 0;
};

class TypeRegistryTest : public testing::Test
{
protected:
    TypeRegistryTest()
    {
        module.Add<Mood>("Pets.Mood").Names({"Calm", "Hungry", "Sleepy"}).Flags();
        module.AddInterface<INamed>("Pets.INamed");
        module.Add<Animal>("Pets.Animal")
            .Attributes(Label{"animal"}, OwnMark{})
            .Field("legs", &Animal::legs)
            .StaticField("population", &Animal::population);
        module.Add<Cat>();
    }

    TypeRegistry registry;
    TypeModule& module = registry.Module("Pets");
    // Bound before the constructor body registers Cat, so the reference has to stay good while Add
    // fills the type in.
    const Type& cat = TypeOf<Cat>();
};

TEST_F(TypeRegistryTest, KnowsTheFamilyOfAType)
{
    EXPECT_EQ(registry.Find("Cat"), &cat);
    EXPECT_EQ(cat.Namespace(), "Pets");
    EXPECT_TRUE(cat.IsAssignableTo(TypeOf<INamed>()));
    EXPECT_FALSE(cat.IsSubclassOf(TypeOf<INamed>()) || cat.IsSubclassOf(cat));
    EXPECT_TRUE(cat.IsSubclassOf(TypeOf<Object>()));
    EXPECT_EQ(cat.FindAttribute<Label>()->text, "animal");
    EXPECT_FALSE(cat.FindOwnAttribute<Label>() || cat.FindAttribute<OwnMark>());
}

TEST_F(TypeRegistryTest, BuildsAndFillsAnObjectThroughAnyOfItsBases)
{
    const Any arguments[] = {"Tom", cat.Create()};
    const auto named = cat.Constructors()[0].Invoke({}, arguments).Get<Ref<INamed>>();
    // named is an INamed, yet the members set below belong to Cat and Animal: the reference goes
    // by the object's real type.
    const ValueRef tom = ValueRef::Of(*named);

    cat.FindMember("legs")->Set(tom, 3);
    cat.FindMember("Name")->Set(tom, "Tabby");
    TypeOf<Animal>().FindMember("population")->Set({}, 8);
    // Append adds an element and gives back a reference to it, which Set then overwrites.
    cat.FindMember("toys")->Locate(tom).Append().Set(Any(Toy{5}));
    cat.FindMember("moods")->Locate(tom).Insert("noon").Set(Mood::Hungry);

    const Ref<Cat> typed = Cast<Cat>(named);
    EXPECT_EQ(typed->legs, 3);
    EXPECT_EQ(typed->Name(), "Tabby");
    EXPECT_EQ(Animal::population, 8);
    EXPECT_EQ(typed->toys.at(0).size, 5);
    EXPECT_EQ(typed->moods["noon"], Mood::Hungry);
    EXPECT_TRUE(typed->owner);
    EXPECT_EQ(cat.FindMethod("Feed")->Invoke(tom, std::array{Any(2)}), Any(2));
    EXPECT_THROW(cat.FindMember("legs")->Set(tom, "three"), Error);
}

TEST_F(TypeRegistryTest, FailsLoudlyForWhatIsNotRegistered)
{
    struct Stray : Animal
    {};
    EXPECT_THAT([] { TypeOf(*New<Stray>()); }, ThrowsMessage<Error>(HasSubstr("Stray")));
    // The failed Freeze leaves the registry open, so Toy can still be added afterwards.
    EXPECT_THAT([&] { registry.Freeze(); }, ThrowsMessage<Error>(HasSubstr("Toy (in Pets.Cat: toys)")));

    module.Add<Toy>("Pets.Toy");
    registry.Freeze();
    EXPECT_THROW(module.Add<Stray>("Stray"), Error);
}

TEST_F(TypeRegistryTest, AnAnyKeepsItsExactType)
{
    // Equality looks at the type before the number, so 0 as int, as unsigned and as Mood are three
    // different values.
    EXPECT_NE(Any(0), Any(Mood::Calm));
    EXPECT_NE(Any(0), Any());
    EXPECT_NE(Any(0), Any(0u));
    // An optional is unwrapped on the way in, and a null Ref counts as none.
    EXPECT_EQ(Any(std::optional<int>(0)), Any(0));
    EXPECT_TRUE(Any(Ref<Cat>()).IsNone());
    EXPECT_FALSE(Any().Get<std::optional<int>>());
    EXPECT_THAT([] { Any(Mood::Calm).Get<int>(); }, ThrowsMessage<Error>(HasSubstr("Pets.Mood")));
    EXPECT_THROW(Any(New<Animal>()).Get<Ref<Cat>>(), Error);

    const std::pair<Any, std::string> texts[] = {{{}, ""},
                                                 {true, "True"},
                                                 {3.0, "3"},
                                                 {0.1f, "0.1"},
                                                 {Mood::Sleepy, "Sleepy"},
                                                 {Mood{3}, "Hungry, Sleepy"},
                                                 {Mood{8}, "8"},
                                                 {New<Animal>(), "Pets.Animal"}};
    for (const auto& [value, text] : texts)
        EXPECT_EQ(value.ToString(), text);
}

TEST(ValueRefTest, MakesRoomInAListAtOnceAndLeavesWhatCannotAlone)
{
    std::vector<int> numbers{7};
    ValueRef::Of(numbers).Reserve(40);
    // Reserve counts on top of what is there: room for 40 more beside the 1 held makes 41.
    EXPECT_GE(numbers.capacity(), 41u);
    EXPECT_EQ(numbers, std::vector{7});

    // A deque has no reserve, so the call does nothing rather than fail.
    std::deque<int> queue{7};
    ValueRef::Of(queue).Reserve(40);
    EXPECT_EQ(queue, std::deque{7});
}

} // namespace
} // namespace fizzmere
