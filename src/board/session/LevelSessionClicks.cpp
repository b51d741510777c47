/*
 * Records the clicks of an attempt and converts them to and from a compact Base64 text. AddClick
 * turns a booster into its code, ToBase64 packs flags and clicks into bytes, and CreateFromBase64
 * reverses that. The order of the two booster tables is part of the text format, so existing
 * entries must keep their places.
 */
#include "board/session/LevelSessionClicks.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"

#include <algorithm>
#include <array>

namespace fizzmere::board {

using player_state::InventoryItem;

namespace {

/// By flag bit.
const std::array PregameItems{InventoryItem::BoosterRocket, InventoryItem::BoosterBomb, InventoryItem::BoosterMagic};

/// The booster of each type code.
const std::array BoosterToType{InventoryItem::None,
                               InventoryItem::BoosterClearSingle,
                               InventoryItem::BoosterClearHorizontal,
                               InventoryItem::BoosterClearVertical,
                               InventoryItem::BoosterClearRandom,
                               InventoryItem::BoosterClear3Rows};

// The same bit in different bytes: the first for the flags byte, the second for a click's location
// byte.
constexpr int FreebieBit = 0x80;
constexpr int BoosterBit = 0x80;
constexpr int BoardSide = 9;
// Cells run from -4 to 4 on both axes, with the middle of the board at (0, 0).
constexpr int BoardReach = BoardSide / 2;

int LocationId(Point cell)
{
    // Shifts both coordinates to 0..8, so ids run from 0 to 80 and leave bit 7 free. The cell (1,
    // -2) gives 5 + 9 * 2 = 23.
    return cell.x + BoardReach + BoardSide * (cell.y + BoardReach);
}

Point LocationFromId(int id)
{
    // Reverses LocationId: 23 has remainder 5 and quotient 2, which gives (1, -2).
    return {id % BoardSide - BoardReach, id / BoardSide - BoardReach};
}

} // namespace

InventoryItem LevelSessionClicks::ClickInfo::Booster() const
{
    // A decoded code can be any byte, so it is checked against the table first.
    return type >= 0 && type < std::ssize(BoosterToType) ? At(BoosterToType, type) : InventoryItem::None;
}

void LevelSessionClicks::AddClick(Point location, const InventoryItem& booster)
{
    // None stands at index 0, which makes a plain tap code 0.
    const auto item = std::ranges::find(BoosterToType, booster);
    if (item == BoosterToType.end())
        throw Error("The click log has no code for " + booster.ToString());
    clicks.push_back({static_cast<int>(item - BoosterToType.begin()), location});
}

std::string LevelSessionClicks::ToBase64() const
{
    int flags = freebieReceived ? FreebieBit : 0;
    for (std::size_t bit = 0; bit < PregameItems.size(); ++bit)
    {
        if (std::ranges::count(pregameBoosters, PregameItems[bit], &level::SelectedBooster::id) > 0)
            flags |= 1 << bit;
    }

    std::string bytes{static_cast<char>(flags)};
    for (const ClickInfo& click : clicks)
    {
        // Ids stay below 128, so the exclusive or simply sets bit 7. Code 1 on the middle cell
        // becomes the bytes 168 and 1.
        bytes += static_cast<char>(LocationId(click.location) ^ (click.type != 0 ? BoosterBit : 0));
        if (click.type != 0)
            bytes += static_cast<char>(click.type);
    }
    return fizzmere::ToBase64(bytes);
}

LevelSessionClicks LevelSessionClicks::CreateFromBase64(std::string_view text)
{
    const auto decoded = FromBase64(text);
    if (!decoded || decoded->empty())
        return {};
    // Unsigned bytes keep values from 128 up positive where char may be signed.
    const std::vector<std::uint8_t> bytes(decoded->begin(), decoded->end());

    LevelSessionClicks log;
    log.freebieReceived = bytes[0] & FreebieBit;
    for (std::size_t bit = 0; bit < PregameItems.size(); ++bit)
    {
        if (bytes[0] & 1 << bit)
            log.pregameBoosters.push_back({PregameItems[bit], false});
    }

    for (std::size_t next = 1; next < bytes.size();)
    {
        const int id = bytes[next++];
        // A booster click whose code is cut off makes the whole log invalid, not just its last
        // click.
        if (id & BoosterBit && next == bytes.size())
            return {};
        log.clicks.push_back({id & BoosterBit ? bytes[next++] : 0, LocationFromId(id & ~BoosterBit)});
    }
    return log;
}

} // namespace fizzmere::board
