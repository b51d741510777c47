/*
 * Compares pairs of JSON maps and checks which paths are reported as changed or lost, together
 * with the yes-or-no answer for the same pair.
 */
#include "runtime/collections/HashtableDifference.h"

#include "core/json/JsonText.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

TEST(HashtableDifference, ReportsChangedAndLostPaths)
{
    // Outside a list, 1 equals "1", yet null differs from "" and {} from "{}". A map that replaces
    // or gives way to another kind is one change at its own path, so the lost b.x gets no removal.
    // A list that holds a map counts as changed even when both texts are the same.
    const std::array<const char*, 4> cases[] = {
        // Current, new, changes, removals.
        {R"({"a":1,"n":null,"l":[1,"x"]})", R"({"a":"1","n":null,"l":[1,"x"]})", "{}", "{}"},
        {R"({"a":{"x":1,"y":2}})", R"({"a":{"x":3},"b":null})", R"({"p.a.x":3,"p.b":null})", R"({"p.a.y":true})"},
        {R"({"a":5,"b":{"x":1}})", R"({"a":{"x":1},"b":null})", R"({"p.a":{"x":1},"p.b":null})", "{}"},
        {R"({"a":[{"x":1}]})", R"({"a":[{"x":1}]})", R"({"p.a":[{"x":1}]})", "{}"},
        {R"({"a":{},"b":null})", R"({"a":"{}","b":""})", R"({"p.a":"{}","p.b":""})", "{}"},
    };
    for (const auto& [current, updated, expectedChanges, expectedRemovals] : cases)
    {
        const auto changes = New<JsonMap>();
        const auto removals = New<JsonMap>();
        HashtableDifference::CollectDiffPaths(*ParseJsonMap(current), *ParseJsonMap(updated), "p.", *changes,
                                              *removals);
        EXPECT_EQ(changes->ToString(), expectedChanges);
        EXPECT_EQ(removals->ToString(), expectedRemovals);
        EXPECT_EQ(HashtableDifference::AnyDifference(*ParseJsonMap(current), *ParseJsonMap(updated)),
                  !changes->IsEmpty());
    }
}

TEST(HashtableDifference, TheKindOfANumberMattersOnlyInsideAList)
{
    // The parser yields another kind of number than the int passed here, which makes a difference
    // once both stand in a list.
    EXPECT_FALSE(HashtableDifference::AnyDifference(*ParseJsonMap(R"({"a":1})"), *JsonMap::Of({{"a", 1}})));
    EXPECT_TRUE(
        HashtableDifference::AnyDifference(*ParseJsonMap(R"({"a":[1]})"), *JsonMap::Of({{"a", JsonList::Of({1})}})));
}

} // namespace
} // namespace fizzmere::runtime
