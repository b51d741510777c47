/*
 * Turns a board drawn as text into the cells and pieces that a level is loaded from. A row is
 * split at spaces into stacks and a stack at "+" into words; `TypeNamed` finds the entity type for
 * a word, and `Place` writes the board position into that type's JSON. Cells and pieces are
 * gathered apart and joined at the end.
 */
#include "level/data/LevelLayout.h"

#include "board/rules/Point.h"
#include "board/rules/components/Identifiable.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"

#include <algorithm>

namespace fizzmere::level {

using namespace board;

namespace {

constexpr std::string_view Hole = ".";
// Stands for a plain cell with no piece on it, whereas a hole has no cell at all.
constexpr std::string_view EmptyCell = "_";

/// In the order of the colours.
constexpr std::string_view ColorLetters = "rgbypv?";

const EntityType plainCell{"Cell"};

EntityType TypeNamed(const LevelLayout& layout, const std::string& word)
{
    // The legend is asked first, so a layout can give a colour letter another meaning.
    if (const auto entry = layout.legend.find(word); entry != layout.legend.end())
        return entry->second;
    // The letter's place in `ColorLetters` is the number of the colour: "g" gives 1. The length is
    // checked because `find` also matches longer runs such as "rg", and an empty word.
    if (const std::size_t color = ColorLetters.find(word); word.size() == 1 && color != std::string_view::npos)
        return WaferType(static_cast<ColorType>(color));
    return {word};
}

LevelElement Place(const EntityType& type, Point position)
{
    // Data that does not parse is passed on as it is, for the level's loader to refuse.
    const Ref<JsonMap> values = ParseJsonMap(type.data.empty() ? "{}" : type.data);
    if (!values)
        return {type.id, type.data};
    values->Set("BoardPosition", JsonMap::Of({{"x", position.x}, {"y", position.y}}));
    return {type.id, WriteJson(values)};
}

} // namespace

std::vector<LevelElement> LevelLayout::ToElements() const
{
    std::vector<std::vector<std::string>> grid;
    // The text starts with the top row but y grows upwards, so the rows are read backwards and
    // `grid[0]` is the bottom one.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        grid.push_back(Split(*row, ' ', EmptyPieces::Drop));
    Point size(0, static_cast<int>(grid.size()));
    // The widest row sets the width. Shorter rows are not padded, they just have no cells at their
    // right end.
    for (const std::vector<std::string>& row : grid)
        size.x = std::max(size.x, static_cast<int>(row.size()));

    std::vector<LevelElement> cells;
    std::vector<LevelElement> pieces;
    for (int y = 0; y < size.y; ++y)
    {
        for (int x = 0; x < std::ssize(grid[y]); ++x)
        {
            const std::string& stack = grid[y][x];
            if (stack == Hole)
                continue;
            // A drawing of 5 by 3 has the half size (2, 1), so x runs from -2 to 2 and y from -1
            // to 1.
            const Point position = Point(x, y) - size / 2;
            cells.push_back(Place(plainCell, position));
            for (const std::string& word : Split(stack, '+'))
            {
                const EntityType type = TypeNamed(*this, word);
                // The plain cell was added before the words are read, so `cells.back()` is the
                // cell of this stack. A type whose id ends in "Cell" replaces it instead of adding
                // a second one; of two such words, the last wins.
                if (type.id.ends_with(plainCell.id))
                    cells.back() = Place(type, position);
                else if (word != EmptyCell)
                    pieces.push_back(Place(type, position));
            }
        }
    }
    cells.insert(cells.end(), pieces.begin(), pieces.end());
    return cells;
}

EntityType WaferType(ColorType color)
{
    // Doubled braces are literal ones to fmt: colour 2 gives {"Colorable":{"Color":2}}.
    return {PieceId::Wafer, fmt::format(R"({{"Colorable":{{"Color":{}}}}})", static_cast<int>(color))};
}

} // namespace fizzmere::level
