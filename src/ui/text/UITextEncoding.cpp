/*
 * Recognises bracketed marks in a text by two separate routes. ParseSymbol measures one colour
 * mark and can keep a colour stack owned by the caller, and StripSymbols advances through a text
 * by the lengths it returns. CreateSymbolList knows other marks and cuts a text into blocks of
 * positions without changing it.
 */
#include "ui/text/UITextEncoding.h"

#include "core/Checked.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "ui/widgets/UIMath.h"

namespace fizzmere::ui::UITextEncoding {
namespace {

constexpr int PopLength = 3;
constexpr int PushLength = 8;
constexpr std::size_t MaxScanLength = 10000;

SymbolType TypeOfSymbol(std::u16string_view symbol)
{
    if (symbol.starts_with(u"[#"))
        return SymbolType::SetColor;
    if (symbol.starts_with(u"[i"))
        return SymbolType::Italic;
    return symbol.starts_with(u"[@") ? SymbolType::Sprite : SymbolType::Unknown;
}

} // namespace

Color ParseColor(std::u16string_view text, int offset)
{
    // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
    const auto channel = [&](int at) {
        const int value = UIMath::HexToDecimal(At(text, at)) * 16 + UIMath::HexToDecimal(At(text, at + 1));
        return static_cast<std::uint8_t>(value);
    };
    return Color::FromBytes(channel(offset), channel(offset + 2), channel(offset + 4));
}

std::string EncodeColor(const Color& color)
{
    // The shift drops the lowest byte, so three bytes are left to write.
    return UIMath::DecimalToHex(UIMath::ColorToInt(color) >> 8);
}

int ParseSymbol(std::u16string_view text, int index, std::vector<Color>* colors)
{
    const auto remaining = std::ssize(text) - index;
    if (remaining < PopLength)
        return 0;

    // The length check above already covers these three characters. The longer form needs its own
    // check before its closing bracket is read.
    if (At(text, index + 1) == u'-')
    {
        if (At(text, index + 2) != u']')
            return 0;
        if (colors && colors->size() > 1)
            colors->pop_back();
        return PopLength;
    }

    if (remaining < PushLength || At(text, index + PushLength - 1) != u']')
        return 0;
    if (colors)
        colors->push_back(ParseColor(text, index + 1).WithAlpha(colors->empty() ? 1 : colors->back().a));
    return PushLength;
}

std::string StripSymbols(std::string_view text)
{
    const std::u16string units = ToUtf16(ReplaceAll(text, "\\n", "\n"));
    std::u16string stripped;
    for (int index = 0; index < std::ssize(units);)
    {
        // A bracket that starts no symbol has length 0 and is copied like any other character, so
        // the index moves on every pass.
        const int symbolLength = units[index] == u'[' ? ParseSymbol(units, index) : 0;
        if (symbolLength > 0)
            index += symbolLength;
        else
            stripped += units[index++];
    }
    return ToUtf8(stripped);
}

std::vector<Block> CreateSymbolList(std::u16string_view text)
{
    // A symbol that straddles this limit counts as not closed and ends the list.
    text = text.substr(0, MaxScanLength);
    std::vector<Block> blocks;
    const auto add = [&](SymbolType type, std::size_t start, std::size_t end) {
        blocks.push_back({type, static_cast<int>(start), static_cast<int>(end - start)});
    };

    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t open = std::min(text.find(u'[', start), text.size());
        // The run may be empty. "a[#f]b" gives Text (0, 1), SetColor (3, 1) and Text (5, 1).
        add(SymbolType::Text, start, open);

        // With no bracket left, this looks at an empty view, gets Unknown and ends the loop.
        const SymbolType type = TypeOfSymbol(text.substr(open));
        const std::size_t close = text.find(u']', open);
        if (type == SymbolType::Unknown || close == text.npos)
            break;
        add(type, open + 2, close);
        start = close + 1;
    }
    return blocks;
}

} // namespace fizzmere::ui::UITextEncoding
