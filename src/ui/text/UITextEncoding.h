#pragma once

#include "core/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

/// Bracketed symbols in a text. Labels do not apply them. Positions count UTF-16 units.
namespace fizzmere::ui::UITextEncoding {

enum class SymbolType
{
    Unknown,
    Text,
    SetColor,
    Sprite,
    Italic
};

/// The content of a symbol, without its brackets and its mark, or a run of plain text.
struct Block
{
    SymbolType type = SymbolType::Unknown;
    int startIndex = 0;
    int length = 0;

    bool operator==(const Block&) const = default;
};

/// Reads RRGGBB; anything but a hexadecimal digit counts as F.
Color ParseColor(std::u16string_view text, int offset);
std::string EncodeColor(const Color& color);

/// The length of the symbol whose "[" is at `index`, or 0. "[RRGGBB]" pushes onto `colors`, with the alpha of its top,
/// and "[-]" pops any colour but the first.
int ParseSymbol(std::u16string_view text, int index, std::vector<Color>* colors = nullptr);

/// Without those two symbols, and with line feeds for backslash-n.
std::string StripSymbols(std::string_view text);

/// Cuts the text at "[#colour]", "[i...]" and "[@sprite]". Any other "[", or one that is not closed, ends the list.
std::vector<Block> CreateSymbolList(std::u16string_view text);

} // namespace fizzmere::ui::UITextEncoding
