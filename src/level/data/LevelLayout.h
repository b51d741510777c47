#pragma once

#include "board/ecs/EntityType.h"
#include "board/rules/components/Colorable.h"

#include <map>
#include <string>
#include <vector>

namespace fizzmere::level {

/// A cell or a piece of a level's board.
struct LevelElement
{
    /// The id of its template.
    std::string id;

    /// Entity JSON with its position, and whatever else differs from the template.
    std::string json;
};

/// A board drawn as text, in the notation of docs/levels.md. It is centred on the cell (0, 0).
struct LevelLayout
{
    /// From the top.
    std::vector<std::string> rows;
    std::map<std::string, board::EntityType> legend;

    /// All cells, then all pieces, each from the bottom row up and from left to right.
    std::vector<LevelElement> ToElements() const;
};

/// A plain piece of one colour.
board::EntityType WaferType(board::ColorType color);

} // namespace fizzmere::level
