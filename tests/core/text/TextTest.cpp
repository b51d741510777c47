/*
 * Covers splitting, UTF-16 lengths, number parsing, placeholder formatting and regular expressions
 * on UTF-8 strings. Bad data gives an empty optional, a replacement character or the unchanged
 * pattern, while ParseNumber and the Pattern constructor throw Error. Lengths follow UTF-16 units,
 * padding follows characters, and neither follows bytes, which is why é and an emoji turn up in
 * the cases.
 */
#include "core/text/Text.h"

#include "core/Error.h"
#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include "core/text/Pattern.h"
#include "core/text/Unicode.h"
#include "core/time/DateTime.h"

#include <gmock/gmock.h>

namespace fizzmere {
namespace {

using testing::ElementsAre;

TEST(Text, SplitsTrimsAndReplaces)
{
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Split("::a::::b", "::", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Trim(" \t a b\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
    // The replacement contains the searched text, so the search must go on behind what it inserted
    // or it would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(Unicode, CountsUnitsAndNeverSplitsACharacter)
{
    const std::string text = "é😀x";
    EXPECT_EQ(Utf16Length(text), 4u);
    // é takes one unit and the emoji two. A cut at 2 would fall inside the emoji, so it moves back
    // to 1.
    EXPECT_EQ(CutToUtf16Length(text, 2), "é");
    EXPECT_EQ(CutToUtf16Length(text, 3), "é😀");
    // Unit 2 is the emoji's second half, so here the start moves forward to the x.
    EXPECT_EQ(Utf16Substring(text, 2), "x");
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    // The byte order mark is dropped, and the lone F0, the start of a longer sequence, becomes one
    // replacement character.
    EXPECT_EQ(DecodeUtf8("\xEF\xBB\xBFx\xF0"), "x\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xD83D, 'x'}), "\uFFFDx");
}

TEST(Unicode, TheDeterministicHashHasFixedValues)
{
    EXPECT_EQ(DeterministicStringHash(""), 757602046);
    EXPECT_EQ(DeterministicStringHash("abc"), -320589142);
    EXPECT_EQ(DeterministicStringHash("Amount"), -1403739086);
}

TEST(Numbers, ReadsIntegersLeniently)
{
    // A trailing minus and parentheses both mean negative, but two signs are refused. A fraction
    // or exponent is fine if the value is whole, as 1.5e1 = 15 is. One above INT32_MAX is refused,
    // not clamped.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" +12 ", 12}, {"1,500", 1500},    {"12-", -12},   {"(12)", -12}, {"3.00", 3},
        {"1.5e1", 15}, {"¤7", 7},          {"3.5", {}},    {"", {}},      {",1", {}},
        {"-1-", {}},   {"2147483648", {}}, {"1e9999", {}}, {"1e", {}},    {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryParse<int>(text, NumberStyle::Lenient), expected) << text;

    // 2^53 + 1 would change if it were read by way of a double.
    EXPECT_EQ(TryParse<std::int64_t>("9007199254740993"), 9007199254740993);
    EXPECT_EQ(TryParse<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(TryParse<int>("1,500"), std::nullopt);
    EXPECT_THROW(ParseNumber<int>("3.0"), Error);
}

TEST(Numbers, TheShortestTextReadsBack)
{
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {-0.25, "-0.25"}, {1e21, "1E+21"}, {1e-7, "1E-07"}, {-INFINITY, "-Infinity"}};
    for (const auto& [number, text] : cases)
    {
        EXPECT_EQ(ShortestText(number), text);
        EXPECT_EQ(TryParse<double>(text), number);
    }
    EXPECT_EQ(TryParseBool(" tRUE "), true);
    EXPECT_EQ(TryParseBool("1"), std::nullopt);
}

TEST(Format, FillsPlaceholders)
{
    EXPECT_EQ(Format("{1} {0} {1}{2}|{3} {4}", 0.1f, "a", nullptr, true, 3.0), "a 0.1 a|True 3");
    EXPECT_EQ(Format("{0}:{1:D2}:{2:00}", 1, -5, 7.0), "1:-05:07");
    // -0.04 rounds to zero at one decimal and loses its minus sign.
    EXPECT_EQ(Format("{0:N0} {1:F1} {2:0.##} {3:X2} {4:0%}", -1234567, -0.04, 1.5f, 10, 0.25),
              "-1,234,567 0.0 1.5 0A 25%");
    EXPECT_EQ(Format("{0:0} {1:0}", 2.5, 3.5), "2 4");
    // é has two bytes but counts as one, so a width of 3 adds two spaces.
    EXPECT_EQ(Format("[{0,3}][{0,-3}] {{{0}}}", "é"), "[  é][é  ] {é}");
    EXPECT_EQ(Format("{0:d/M/yyyy HH:mm}", DateTime(2024, 3, 5, 7, 8)), "5/3/2024 07:08");
}

TEST(Format, LeavesABadTranslationAsItIs)
{
    for (const char* pattern : {"{1}", "{", "a } b", "{x}", "{-1}", "{0", "{}", "{0,99999999}", "100%s"})
        EXPECT_EQ(Format(pattern, 5), pattern);
    // A stray brace stays as text and does not keep a later placeholder from being filled.
    EXPECT_EQ(Format("{ {0}", 5), "{ 5");
}

TEST(Pattern, FindsSplitsAndReplaces)
{
    // Escaping makes the dot literal, so aXb_1 is passed over. The optional group that took no
    // part still yields an empty entry.
    const auto match = Pattern(Pattern::Escape("a.b") + R"(_(\d+)(x)?)").Find("aXb_1 a.b_23");
    ASSERT_TRUE(match);
    EXPECT_THAT(match->groups, ElementsAre("a.b_23", "23", ""));
    // The pattern captures its separators, so they appear among the pieces, after an empty one as
    // the text begins with a tag.
    EXPECT_THAT(Pattern(R"((<\/?\w+>))").Split("<b>é</b>!"), ElementsAre("", "<b>", "é", "</b>", "!"));
    // x* matches nothing at each position, and stepping on must skip both bytes of é at once.
    EXPECT_EQ(Pattern("x*").Replace("éa", "-"), "-é-a-");
    EXPECT_TRUE(Pattern("b").IsMatch("\xFF b"));
    EXPECT_THROW(Pattern("("), Error);
}

TEST(Pattern, TheMatchLimitEndsARunawaySearchButNotAShortOne)
{
    const Pattern limited("(a+)+b", 10000);
    EXPECT_TRUE(limited.IsMatch("xaaab"));
    // Sixteen letters before the gap cost the matcher about 2^16 steps before it moves on to "ab".
    const std::string costly = std::string(16, 'a') + " ab";
    EXPECT_THAT(Pattern("(a+)+b").FindAll(costly), testing::SizeIs(1));
    // About 65,536 steps exceed the limit of 10,000, so the search stops before it reaches the
    // "ab" that the unlimited pattern finds.
    EXPECT_FALSE(limited.Find(costly));
    EXPECT_THAT(limited.FindAll(costly + " ab"), testing::IsEmpty()) << "the search ends at the first runaway";
}

} // namespace
} // namespace fizzmere
