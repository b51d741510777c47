#include "core/json/JsonText.h"

#include "core/Error.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace fizzmere {
namespace {

TEST(JsonText, KeepsOrderAndContentThroughARoundTrip)
{
    const std::string text = R"({"z":[1,-2.5,1E+21,true,null,[],{}],"a":{"q\"\\\n":"\u00e9\ud83d\ude00\u0000"}})";
    EXPECT_EQ(WriteJson(ParseJson(text)), text);
    EXPECT_EQ(ParseJson(R"("\u00e9")").Get<std::string>(), "é");
    EXPECT_EQ(WriteJson(ParseJson(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
}

TEST(JsonText, OnlyAnIntegerBeyondADoubleIsAnInt64)
{
    EXPECT_EQ(ParseJson("3"), Any(3.0));
    // 2^53 is still exact as a double. One further from zero, -9007199254740993, is not, and
    // becomes an int64. 9223372036854775809 fits neither and rounds to the double 2^63.
    EXPECT_EQ(ParseJson("9007199254740992"), Any(0x1p53));
    EXPECT_EQ(ParseJson("-9007199254740993"), Any(std::int64_t{-9007199254740993}));
    EXPECT_EQ(ParseJson("9223372036854775807"), Any(std::int64_t{INT64_MAX}));
    EXPECT_EQ(ParseJson("9223372036854775809"), Any(0x1p63));
    // A float is written with its own shortest digits, 0.1, not with those of its widened double.
    // JSON has no NaN, so null takes its place.
    EXPECT_EQ(WriteJson(JsonList::Of({0.1f, 4000000000u, NAN})), "[0.1,4000000000,null]");
}

TEST(JsonText, MalformedTextGivesNoValueAndAPosition)
{
    std::optional<JsonSyntaxError> error;
    for (const std::string text : {"", "{", "[1,]", "{} x", "\"\xFF\""})
    {
        EXPECT_TRUE(ParseJson(text, &error).IsNone());
        EXPECT_TRUE(error) << text;
    }
    ParseJson("{\n  \"a\" ? 1}", &error);
    EXPECT_EQ(error.value().position, 8u);
    EXPECT_EQ(error.value().message, "syntax error at line 2, column 7");

    // A good parse must empty the error that the failed one before it left in the same variable.
    ParseJson("null", &error);
    EXPECT_FALSE(error);
    EXPECT_THAT([] { ParseJsonOrThrow("{", "level.json"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("level.json")));
}

// Where a malformed text is reported: at the byte that breaks it, or at the last byte of a whole token that is out of
// place; the end of the text counts as one more byte.
TEST(JsonText, ReportsEachMalformedTextAtTheByteThatGivesItAway)
{
    // In "[1 23]" the number 23 is whole but out of place, so its last byte, 4, is reported. In
    // ["a" 1.x] the number is out of place too, but it breaks at the x first, which gives 7. The
    // malformed UTF-8 cases point at the byte that rules the sequence out: C0 itself, but the
    // second byte after E0, ED or F4.
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"\xEF\xBB", 1},
        {"\xEF\xBBx{}", 2},
        {"01", 1},
        {"[1 23]", 4},
        {"{\"a\" \"bc\"}", 8},
        {"{\"a\":1 true}", 10},
        {"[1.]", 3},
        {"[1e+]", 4},
        {"[-x]", 2},
        {"[tru]", 4},
        {"[+1]", 1},
        {"1e400", 4},
        {"\"\\q\"", 2},
        {"\"a\x01\"", 2},
        {"\"\\u12x4\"", 5},
        {"\"\\ud800x\"", 7},
        {"\"\\ud800\\u0041\"", 12},
        {"\"\\udc00\"", 6},
        {"\"\xC0\x80\"", 1},
        {"\"\xE0\x80\x80\"", 2},
        {"\"\xED\xA0\x80\"", 2},
        {"\"\xF4\x90\x80\x80\"", 2},
        {"\"\xC3\"", 2},
        {"{\"a\":[1,", 7},
        {"[1,2", 3},
        {"", 0},
        {"{1:2}", 1},
        {"[\"a\" 1.x]", 7},
    };
    for (const auto& [text, position] : cases)
    {
        std::optional<JsonSyntaxError> error;
        EXPECT_TRUE(ParseJson(text, &error).IsNone()) << text;
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->position, position) << text;
        // No case holds a line break, so the column is simply the byte position counted from 1.
        EXPECT_EQ(error->message, fmt::format("syntax error at line 1, column {}", position + 1)) << text;
    }
}

TEST(JsonText, ReadsTheMarginsOfWellFormedText)
{
    // The explicit length of 11 keeps the zero byte and the garbage in the view, as a plain
    // literal would end at the zero. A number too small for a double, 1e-400, becomes 0, though
    // 1e400 is an error.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\xEF\xBB\xBF {\"a\":1}", R"({"a":1})"},
        {std::string_view("[1]\0garbage", 11), "[1]"}, // a zero byte ends the text
        {"\"\\ud83d\\ude00\xF0\x9F\x98\x80\xE2\x82\xAC\"", R"("\ud83d\ude00\ud83d\ude00\u20ac")"},
        {"[1e-400,-0.5e1,18446744073709551616,5E2]", "[0,-5,1.8446744073709552E+19,500]"},
        {" \t\r\n[ ]\n", "[]"},
    };
    for (const auto& [text, written] : cases)
    {
        std::optional<JsonSyntaxError> error;
        const Any tree = ParseJson(text, &error);
        EXPECT_FALSE(error) << text;
        EXPECT_EQ(WriteJson(tree), written) << text;
    }
    // -2^63 would fit an int64 but is exact as a double, so it stays one. The number below it
    // rounds to the same double.
    EXPECT_EQ(ParseJson("-9223372036854775808"), Any(-0x1p63));
    EXPECT_EQ(ParseJson("-9223372036854775809"), Any(-0x1p63));
}

TEST(JsonText, EscapesEachKindOfCharacterWhereverItStandsInAString)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain text", R"("plain text")"},
        {R"({"a":"b\c"})", R"("{\"a\":\"b\\c\"}")"},
        {"\"\n\x01", R"("\"\n\u0001")"},
        {"caf\xC3\xA9 \"au lait\"", R"("caf\u00e9 \"au lait\"")"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80\t~", R"("\u20ac\ud83d\ude00\t~")"},
        {"a\xC3\"\xFF\x80z\x7F", R"("a\ufffd\"\ufffd\ufffdz\u007f")"},
    };
    for (const auto& [string, written] : cases)
        EXPECT_EQ(WriteJson(Any(std::string(string))), written) << string;
}

TEST(JsonText, AppendsAValueAsItWouldStandAlone)
{
    const auto nested = ParseJson(R"({"a":[1,{"b":null}],"c":"\u00e9"})");
    // The values cover the writer's branches: a string with each sort of escape, numbers with and
    // without exponent, NaN, integers, an empty value and a nested tree. The buffer already holds
    // text, which appending must leave alone.
    for (const Any& value : {Any(std::string("q\"\\\n\x01\u00e9\U0001F600")), Any(true), Any(-2.5), Any(1e21),
                             Any(0x1p53), Any(NAN), Any(7), Any(std::int64_t{INT64_MAX}), Any(), nested})
    {
        std::string text = "{\"k\":";
        AppendJson(text, value);
        EXPECT_EQ(text, "{\"k\":" + WriteJson(value)) << WriteJson(value);
    }
    std::string key = ",";
    AppendJsonString(key, "s_\"param\"\t\u00e9");
    EXPECT_EQ(key, "," + WriteJson(Any(std::string("s_\"param\"\t\u00e9"))));
}

TEST(JsonText, LimitsNesting)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive for parser and writer alike.
    EXPECT_EQ(WriteJson(ParseJson(nested(maxJsonDepth))), nested(maxJsonDepth));
    EXPECT_TRUE(ParseJson(nested(100'000)).IsNone());

    const auto circle = New<JsonMap>();
    // A map that holds itself has no end, so the writer must give up with an Error.
    circle->Set("self", circle);
    EXPECT_THROW(WriteJson(circle), Error);
    // Clearing breaks the circle of references. Otherwise the map would own itself and never be
    // freed.
    circle->Clear();
}

TEST(JsonText, PrettyPrints)
{
    EXPECT_EQ(WriteJson(ParseJson(R"({"a":[1,2],"b":{}})"), true, 1), "{\n \"a\": [\n  1,\n  2\n ],\n \"b\": {}\n}");
}

TEST(JsonTree, TypedReadersFallBackOnOtherKinds)
{
    const auto map = ParseJsonMap(R"({"n":2.5,"big":3e9,"s":"x","list":[{"k":true}]})");
    EXPECT_EQ(map->GetInt("n"), 2);
    // 3e9 is above INT32_MAX, and the reader then returns the fallback instead of the nearest int.
    EXPECT_EQ(map->GetInt("big", -1), -1);
    EXPECT_EQ(map->GetInt("s", -1), -1);
    EXPECT_EQ(map->GetString("absent", "y"), "y");
    EXPECT_FALSE(map->GetMap("list"));
    EXPECT_TRUE(map->GetList("list")->GetMap(0)->GetBool("k"));
}

TEST(JsonTree, ADeepCopyIsEqualButSharesNothing)
{
    const Any original = JsonMap::Of({{"a", 1}, {"b", JsonList::Of({"x"})}});
    const auto copy = AsJsonMap(DeepCopyJson(original));
    // The parsed text names b before a, so equality must not depend on the order of keys.
    EXPECT_TRUE(JsonEquals(copy, ParseJson(R"({"b":["x"],"a":1})")));
    // The change goes into the nested list, since a copy of the outer map alone would still share
    // that one.
    copy->GetList("b")->Add(2);
    EXPECT_FALSE(JsonEquals(copy, original));
}

// Small maps search key by key and larger ones by an index: both must agree through growth, removal and copies.
TEST(JsonTree, MapsOfEverySizeFindKeepAndRemoveTheirKeys)
{
    for (const int size : {3, 8, 9, 40})
    {
        const auto map = New<JsonMap>();
        for (int i = 0; i < size; ++i)
            map->Set(fmt::format("k{}", i), i);
        // Setting a present key replaces its value in place: the count stays and k0 remains the
        // first key.
        map->Set("k0", -1);
        ASSERT_EQ(map->Count(), static_cast<std::size_t>(size));
        EXPECT_EQ(map->Keys().front(), "k0");
        EXPECT_EQ(map->GetInt("k0"), -1);
        EXPECT_EQ(map->GetInt(fmt::format("k{}", size - 1)), size - 1);
        // "k" begins each stored key but is none of them, so a match on the prefix would show
        // here.
        EXPECT_FALSE(map->Contains("k"));
        EXPECT_THROW(map->Add("k1", 0), Error);

        const auto copy = map->ShallowCopy();
        EXPECT_TRUE(map->Remove("k1"));
        EXPECT_FALSE(map->Remove("k1"));
        EXPECT_FALSE(map->Contains("k1"));
        // Removing k1 moves the keys behind it up by one place, and the last key must still be
        // found there.
        EXPECT_EQ(map->GetInt(fmt::format("k{}", size - 1)), size - 1) << size;
        EXPECT_EQ(map->Keys().at(1), "k2");
        EXPECT_EQ(copy->GetInt("k1"), 1);
        map->Set("k1", 7);
        // A key that was removed and set again counts as new and goes to the end.
        EXPECT_EQ(map->Keys().back(), "k1");
        map->Clear();
        EXPECT_FALSE(map->Contains("k2"));
    }

    // A repeated key in a long object keeps its first place and its last value, as in a short one.
    std::string text = R"({"a":1)";
    for (int i = 0; i < 20; ++i)
        text += fmt::format(R"(,"k{}":{})", i, i);
    const auto parsed = ParseJsonMap(text + R"(,"a":2})");
    ASSERT_TRUE(parsed);
    // "a" and k0 to k19 make 21, as the second "a" adds no entry.
    EXPECT_EQ(parsed->Count(), 21u);
    EXPECT_EQ(parsed->Keys().front(), "a");
    EXPECT_EQ(parsed->GetInt("a"), 2);
    EXPECT_EQ(parsed->GetInt("k19"), 19);
}

} // namespace
} // namespace fizzmere
