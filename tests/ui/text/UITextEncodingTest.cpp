/*
 * Pins down how bracketed symbols in a text are found, applied to a stack of colours and stripped.
 */
#include "ui/text/UITextEncoding.h"

#include <gmock/gmock.h>

namespace fizzmere::ui::UITextEncoding {
namespace {

TEST(UITextEncoding, CutsATextIntoBlocks)
{
    using enum SymbolType;
    // A block is a type, a start and a length without the brackets. A symbol at the start leaves
    // an empty text block before it, and an unknown or unclosed one ends the list.
    const std::pair<std::u16string, std::vector<Block>> cases[] = {
        {u"", {}},
        {u"[#ff0000]Red", {{Text, 0, 0}, {SetColor, 2, 6}, {Text, 9, 3}}},
        {u"a[@coin]b", {{Text, 0, 1}, {Sprite, 3, 4}, {Text, 8, 1}}},
        {u"[i]", {{Text, 0, 0}, {Italic, 2, 0}}},
        {u"[x]y", {{Text, 0, 0}}},
        {u"a[#open", {{Text, 0, 1}}},
        {std::u16string(20000, u'a'), {{Text, 0, 10000}}},
    };
    for (const auto& [text, blocks] : cases)
        EXPECT_EQ(CreateSymbolList(text), blocks);
}

TEST(UITextEncoding, PushesPopsAndStripsColours)
{
    std::vector<Color> colors{Color::White().WithAlpha(0.5f)};
    // The digits zz read as ff, and the new colour takes its alpha from the one below it.
    EXPECT_EQ(ParseSymbol(u"a[zz8000]", 1, &colors), 8);
    EXPECT_EQ(colors.back(), Color::FromBytes(255, 128, 0).WithAlpha(0.5f));
    for (int pop = 0; pop < 2; ++pop)
        EXPECT_EQ(ParseSymbol(u"[-]", 0, &colors), 3);
    // The second pop finds only the base colour and leaves it there.
    EXPECT_EQ(colors.size(), 1u);

    EXPECT_EQ(StripSymbols("Hé[ff0000]Red[-]\\n[bigger][-12345][C]["), "HéRed\n[-12345][C][");
    EXPECT_EQ(EncodeColor({1, 0.5f, 0, 0.3f}), "FF8000");
}

} // namespace
} // namespace fizzmere::ui::UITextEncoding
