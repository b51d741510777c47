/*
 * Pins down how the placements configuration reads a category from JSON and writes it back. Decode
 * builds a small configuration around a piece of JSON text, so each case goes through the real
 * serializer; a good category must come out in both places that use it, and a bad one must fail
 * the decoding as a whole.
 */
#include "ads/placements/PlacementsConfig.h"

#include "runtime/json/JsonException.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::ads {
namespace {

using PlacementsConfigTest = EngineTest;

PlacementsConfig Decode(const std::string& category)
{
    // The text goes in unquoted, once for the runnable and once for the view limit. A number is
    // passed as it is, while a name has to bring its own quotes.
    const std::string text = R"({"MapIdle": {"Skippable": [{"ID": "A", "PlacementCategory": )" + category +
                             R"(}], "CategoryViewLimit": [{"Category": )" + category + R"(, "ViewLimit": 2}]}})";
    return runtime::JsonSerializer::Decode(TypeOf<PlacementsConfig>(), text).Get<PlacementsConfig>();
}

TEST_F(PlacementsConfigTest, ACategoryIsANumberThatNamesOneOrItsName)
{
    // A fraction is cut off, not rounded: 1.5 reads as 1 and 0.9 as 0.
    const std::pair<const char*, PlacementCategory> cases[] = {{"0", PlacementCategory::Monetization},
                                                               {"1", PlacementCategory::Default},
                                                               {"1.5", PlacementCategory::Default},
                                                               {"0.9", PlacementCategory::Monetization},
                                                               {R"("Default")", PlacementCategory::Default}};
    for (const auto& [text, category] : cases)
    {
        const PlacementsConfig config = Decode(text);
        EXPECT_EQ(config.mapIdle->skippableRunnables.at(0).category, category) << text;
        EXPECT_EQ(config.mapIdle->CategoryViewLimit(category), 2) << text;
    }
    // A category read by name is written back as its number. Fields missing from the input come
    // out with their defaults, such as Enabled false, while placements that were never set are
    // left out.
    EXPECT_EQ(runtime::JsonSerializer::Encode(Decode(R"("Default")")),
              R"({"MapIdle":{"ViewLimit":0,"Unskippable":[],"Skippable":[{"ID":"A","Enabled":false,)"
              R"("PlacementCategory":1}],"CategoryViewLimit":[{"Category":1,"ViewLimit":2}]}})");
}

TEST_F(PlacementsConfigTest, AnyOtherCategoryFailsTheWholeConfiguration)
{
    // Cutting the fraction off 2.5 leaves 2, which names no category, so it fails where 1.5
    // passes. Names compare case-sensitively, and a number in quotes is taken for a name.
    for (const char* text : {"7", "-1", "2.5", R"("default")", R"("1")", "null", "true", "[]"})
        EXPECT_THROW(Decode(text), runtime::JsonException) << text;
}

} // namespace
} // namespace fizzmere::ads
