/*
 * Checks where lines break, first in plain text through the font itself and then in tagged text.
 * Each table gives a text, a width and the expected lines; at size 20 an ordinary letter is 10
 * wide, so a width of 35 holds three.
 */
#include "core/text/Unicode.h"
#include "tests/support/BlockFont.h"
#include "tests/support/EngineTest.h"
#include "ui/text/multi_label/TaggedText.h"

namespace fizzmere::ui {
namespace {

using WordWrapTest = EngineTest;

struct Case
{
    std::string text;
    float width = 0;
    std::string wrapped;
};

TEST_F(WordWrapTest, BreaksAtSpacesThenDashesThenAnywhere)
{
    // A dash stays on the line it ends even when it sticks out: "aaa-" is 40 wide in 35. In the
    // last case "go re-" would fit at 60, yet the space wins over the dash.
    const Case cases[] = {
        {"", 35, ""},
        {"aaa bbb", 35, "aaa\nbbb"},
        {"a bbb cc", 35, "a\nbbb\ncc"},
        {"aaaaaaa", 35, "aaa\naaa\na"},
        {"aa-bbbb", 35, "aa-\nbbb\nb"},
        {"a-bbbb", 35, "a-\nbbb\nb"},
        {"aaa-b", 35, "aaa-\nb"},
        {"a-a\nbbbbb", 35, "a-a\nbbb\nbb"},
        {"a\r\nb", 35, "a\nb"},
        {"Wa", 35, "W\na"},
        {"a\nW", 35, "a\n\nW"},
        {"go re-entered now", 65, "go\nre-ent\nered\nnow"},
    };
    const auto font = New<BlockFont>();
    for (const auto& [text, width, wrapped] : cases)
        EXPECT_EQ(ToUtf8(font->WordWrapText(ToUtf16(text), width, 20)), wrapped) << text;
}

// "1 000 000" is one word: a line that ends inside it breaks before it, unless the number starts the line.
TEST_F(WordWrapTest, ANumberGroupedBySpacesMovesToTheNextLineWhole)
{
    // In the first case the number is 90 wide and fits in 95 only on a line of its own. A space
    // followed by a letter, as in "10 aa", does not group.
    const Case cases[] = {
        {"a 1 000 000", 95, "a\n1 000 000"},
        {"aa 1 000", 55, "aa\n1 000"},
        {"aaa 12 345", 65, "aaa\n12 345"}, // The line is full at the space inside the number.
        {"12 345", 35, "12\n345"},
        {"12 345 aa", 75, "12 345\naa"},
        {"10 aa", 35, "10\naa"},
        {"aa 10 b", 55, "aa 10\nb"},
        {"1 000 aa bb", 85, "1 000 aa\nbb"},
    };
    const auto font = New<BlockFont>();
    for (const auto& [text, width, wrapped] : cases)
        EXPECT_EQ(ToUtf8(font->WordWrapText(ToUtf16(text), width, 20)), wrapped) << text;
}

TEST_F(WordWrapTest, TagsTakeNoRoomAndBracketsStayWhole)
{
    // At size 40 the two letters of big take 40, so 20 + 40 passes 50 and the line breaks.
    // "[long]" is never cut, though "aa[long]" is 80 wide in 35.
    const Case cases[] = {
        {"<b>aa</b> bb", 50, "<b>aa</b> bb"},
        {"a <big>bb</big>", 50, "a\n<big>bb</big>"},
        {"aa [C] b", 70, "aa [C] b"}, // The sprite is 16 wide, its encoding 30.
        {"aa [X] b", 70, "aa [X]\nb"},
        {"aa[long]b", 35, "aa[long]\nb"},
        {"a [C]bbbb", 50, "a\n[C]bbb\nb"},
        {"a> <b>b</b>", 40, "a> <b>b</b>"},
        {"a][C]", 38, "a][C]"},
    };
    const auto font = New<BlockFont>();
    const auto sizeOf = [](const std::vector<std::string>& tags) {
        return !tags.empty() && tags.back() == "big" ? 40.f : 20.f;
    };
    for (const auto& [text, width, wrapped] : cases)
        EXPECT_EQ(WrapTaggedText(text, width, *font, sizeOf), wrapped) << text;
}

} // namespace
} // namespace fizzmere::ui
