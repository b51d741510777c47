#pragma once

#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "runtime/assets/ResourceReferences.h"

namespace fizzmere::board {

class BoosterLogic;

/// A booster's definition, with what it does on the board and how it is presented.
class FZBoosterMetaData : public player_state::BoosterMetaData
{
public:
    static void Describe(TypeBuilder<FZBoosterMetaData>& type);

    /// Null when the item is no booster.
    static Ref<FZBoosterMetaData> Of(const player_state::InventoryItem& id);

    /// On the level at which it unlocks, the start popup offers it selected and free.
    bool forcedFreeActivation = false;

    /// Without one the booster cannot run.
    Ref<BoosterLogic> logicPrefab;
    Ref<SceneObject> presentingCharacter;

    // For the view in which the player picks a target.
    std::string titleText;
    std::string selectionHelpText;
    std::string shortSelectionHelpText;
    runtime::TextureResource characterTexture;
    runtime::TextureResource explanationTexture;
};

} // namespace fizzmere::board
