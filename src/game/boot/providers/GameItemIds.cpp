/*
 * Builds game item ids as pairs of a consumer's domain and an item name. The fixed ids take the
 * game's own domain, and inventory items take the inventory consumer's.
 */
#include "game/boot/providers/GameItemIds.h"

#include "purchases/core/GameItemConsumers.h"

namespace fizzmere::game {

using player_state::InventoryItem;
using purchases::GameItemId;
namespace items = purchases::FizzmereGameItems;

namespace {

GameItemId OwnItem(const char* item)
{
    return {purchases::FizzmereGameItemConsumer::DOMAIN_ID, item};
}

} // namespace

// Initialised as namespace-scope statics, so a static initialiser in another source file should
// not rely on these ids being ready.
const GameItemId FizzmereGameItemIds::Continue = OwnItem(items::Continue);
const GameItemId FizzmereGameItemIds::ContinueAfterBombs = OwnItem(items::ContinueAfterBombs);
const GameItemId FizzmereGameItemIds::ContinueSpecial = OwnItem(items::ContinueSpecial);
const GameItemId FizzmereGameItemIds::Vip = OwnItem(items::Vip);
const GameItemId FizzmereGameItemIds::ExtraLives = OwnItem(items::ExtraLives);
const GameItemId FizzmereGameItemIds::UnlimitedLives = OwnItem(items::UnlimitedLives);

GameItemId FizzmereGameItemIds::InventoryGameItemId(const std::string& item)
{
    return {purchases::InventoryGameItemConsumer::DOMAIN_ID, item};
}

} // namespace fizzmere::game
