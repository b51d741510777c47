/*
 * Hands out random integers and picks names and portraits from two pools. One shared generator
 * feeds the random picks, while a given seed is reduced to an index by its remainder and leaves
 * the generator untouched. The names are fixed at compile time; the portraits have to be set
 * first, or a request logs a warning and returns null.
 */
#include "runtime/random/RandomHelper.h"

#include "core/text/Unicode.h"
#include "runtime/random/SubtractiveGenerator.h"
#include "runtime/tools/LogCategory.h"

namespace fizzmere::runtime::RandomHelper {

namespace {

// clang-format off
constexpr std::string_view NamePool[] = {
    "Abigail", "Ada", "Adam", "Aiden", "Alan", "Alex", "Alice", "Amber", "Amelia", "Amy", "Andrew", "Anna", "Archie",
    "Arthur", "Audrey", "Ava", "Barbara", "Bella", "Ben", "Beth", "Betty", "Billy", "Blake", "Bonnie", "Brian",
    "Brooke", "Caleb", "Callum", "Carl", "Carol", "Casey", "Charlie", "Charlotte", "Chloe", "Chris", "Claire", "Clara",
    "Cole", "Colin", "Connor", "Daisy", "Daniel", "David", "Dean", "Diana", "Dora", "Dylan", "Eddie", "Edith",
    "Eleanor", "Eli", "Ella", "Ellie", "Elliot", "Emily", "Emma", "Eric", "Erin", "Ethan", "Eva", "Evan", "Faith",
    "Felix", "Finn", "Fiona", "Florence", "Frank", "Freddie", "Freya", "Gavin", "Gemma", "George", "Georgia", "Grace",
    "Graham", "Gwen", "Hannah", "Harper", "Harriet", "Harry", "Hazel", "Heather", "Helen", "Henry", "Holly", "Hugo",
    "Ian", "Imogen", "Iris", "Isaac", "Isla", "Ivy", "Jack", "Jacob", "Jade", "James", "Jane", "Jasper", "Jenny",
    "Jessica", "Joe", "Josie", "Joy", "Julia", "June", "Kate", "Keith", "Kevin", "Kim", "Kyle", "Laura", "Leah", "Leo",
    "Lewis", "Liam", "Lily", "Linda", "Logan", "Lola", "Louis", "Lucas", "Lucy", "Luke", "Mabel", "Maggie", "Maisie",
    "Mark", "Martha", "Mary", "Mason", "Matthew", "Max", "Maya", "Megan", "Mia", "Michael", "Miles", "Millie", "Molly",
    "Nancy", "Naomi", "Nathan", "Neil", "Nina", "Noah", "Nora", "Oliver", "Olivia", "Oscar", "Owen", "Paige", "Patrick",
    "Paul", "Pearl", "Penny", "Peter", "Phoebe", "Poppy", "Quinn", "Rachel", "Ralph", "Rebecca", "Riley", "Robin",
    "Rory", "Rose", "Ruby", "Ruth", "Ryan", "Sadie", "Sally", "Sam", "Sarah", "Scott", "Sean", "Simon", "Sophie",
    "Stanley", "Stella", "Susan", "Ted", "Tessa", "Theo", "Thomas", "Tilly", "Toby", "Tyler", "Una", "Vera", "Victor",
    "Violet", "Walter", "Wendy", "William", "Willow", "Wyatt", "Yvonne", "Zach", "Zoe",
};
// clang-format on
static_assert(std::size(NamePool) == 199, "Another count would rename every generated player");

// Empty until SetPortraitList runs. A seed selects a position, so a list of another length or
// order gives the same seed another portrait.
std::vector<Ref<Texture>> portraitPool;

SubtractiveGenerator& Generator()
{
    // Built at the first call, which is when its constructor draws a seed from the engine's
    // generator.
    static SubtractiveGenerator generator;
    return generator;
}

int IndexFor(int seed, std::size_t poolSize)
{
    // The remainder keeps the seed's sign and abs removes it: with 199 names, 200 gives 1 and -5
    // gives 5. Taking abs last also avoids the lowest int, whose absolute value doesn't fit. The
    // pool must not be empty, since a remainder by zero is undefined.
    return std::abs((seed == NoSeed ? RandomInteger(0, 1000) : seed) % static_cast<int>(poolSize));
}

} // namespace

void SetPortraitList(std::vector<Ref<Texture>> portraits)
{
    portraitPool = std::move(portraits);
}

int RandomInteger(int min, int max)
{
    return Generator().Range(min, max);
}

std::string RandomName(int seed)
{
    return std::string(NamePool[IndexFor(seed, std::size(NamePool))]);
}

Ref<Texture> RandomPortrait(int seed)
{
    // Has to come before IndexFor, which divides by the size of the pool.
    if (portraitPool.empty())
    {
        Log::Warning(tools::LogCategory, "A list of portraits hasn't been provided to the RandomHelper");
        return nullptr;
    }
    return portraitPool[IndexFor(seed, portraitPool.size())];
}

std::string MadeUpNameOf(std::string_view id)
{
    const std::uint32_t hash = static_cast<std::uint32_t>(DeterministicStringHash(id));
    // The unsigned remainder lies between 0 and 198, so it can't turn into NoSeed, which would
    // give the same id a random name at each call.
    return RandomName(static_cast<int>(hash % std::size(NamePool)));
}

} // namespace fizzmere::runtime::RandomHelper
