/*
 * Checks that map identifiers compare by exact, case-sensitive text, that the empty identifier
 * stays distinct from one holding an empty string, and that hash codes derive from the
 * deterministic hash of the name.
 */
#include "map/MapIdentifier.h"

#include "core/text/Unicode.h"

#include <gtest/gtest.h>

namespace fizzmere::map {
namespace {

TEST(MapIdentifier, ComparesOrdinallyAndTellsNoMapApart)
{
    struct Case
    {
        MapIdentifier a, b;
        bool equal;
    };
    const Case cases[] = {
        {MapIdentifier::Empty, MapIdentifier::Empty, true},
        {MapIdentifier::Empty, MapIdentifier::Main, false},
        {MapIdentifier::Empty, MapIdentifier(std::string()), false},
        {MapIdentifier::Main, MapIdentifier(std::string("Main")), true},
        {MapIdentifier::Main, MapIdentifier("main"), false},
        {MapIdentifier("Seaside"), MapIdentifier("Seaside"), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    }
}

TEST(MapIdentifier, NoMapConvertsToAnAbsentStringAndHashesToZero)
{
    const std::optional<std::string> none = MapIdentifier::Empty;
    EXPECT_FALSE(none.has_value());
    const std::optional<std::string> main = MapIdentifier::Main;
    EXPECT_EQ(main, "Main");
    // The text is joined without a separator, so a key built this way depends on the exact
    // spelling of the name.
    EXPECT_EQ(MapIdentifier::Main.ToString() + "mapsettings", "Mainmapsettings");

    EXPECT_EQ(MapIdentifier::Empty.GetHashCode(), 0);
    EXPECT_EQ(MapIdentifier("Daily").GetHashCode(), MapIdentifier::Daily.GetHashCode());
    // The product is formed in unsigned arithmetic, where overflow wraps around; the same overflow
    // on signed integers would be undefined. The cast back gives the signed value that GetHashCode
    // returns.
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(DeterministicStringHash("Main")) * 397u);
    EXPECT_EQ(MapIdentifier::Main.GetHashCode(), expected);
}

} // namespace
} // namespace fizzmere::map
