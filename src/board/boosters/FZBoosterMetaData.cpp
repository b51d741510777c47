/*
 * Binds the booster definition's fields to the names they are described by, and looks a definition
 * up by its inventory item. The base type contributes its own fields, so the list here holds just
 * what this class adds.
 */
#include "board/boosters/FZBoosterMetaData.h"

#include "board/boosters/BoosterLogic.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "player_state/inventory/InventoryManager.h"

namespace fizzmere::board {

void FZBoosterMetaData::Describe(TypeBuilder<FZBoosterMetaData>& type)
{
    type.Name("FZBoosterMetaData")
        .Base<BoosterMetaData>()
        .Field("forcedFreeActivation", &FZBoosterMetaData::forcedFreeActivation)
        .Field("logicPrefab", &FZBoosterMetaData::logicPrefab)
        .Field("presentingCharacter", &FZBoosterMetaData::presentingCharacter)
        .Field("titleText", &FZBoosterMetaData::titleText)
        .Field("selectionHelpText", &FZBoosterMetaData::selectionHelpText)
        .Field("shortSelectionHelpText", &FZBoosterMetaData::shortSelectionHelpText)
        .Field("characterTexture", &FZBoosterMetaData::characterTexture)
        .Field("explanationTexture", &FZBoosterMetaData::explanationTexture);
}

// Asks the inventory manager for the item's metadata as this type, so callers that may pass other
// items must check for null.
Ref<FZBoosterMetaData> FZBoosterMetaData::Of(const player_state::InventoryItem& id)
{
    return player_state::InventoryManager::Instance()->GetMetaData<FZBoosterMetaData>(id);
}

} // namespace fizzmere::board
