/*
 * Fills the registry's game module with the board view's types. Components, the drawing layers and
 * the sorter are added directly; the rest come from one function per area, each of which gets the
 * same module and adds to it. The names given here are what data has to spell, even where they
 * differ from the C++ name, as with Fizzmere.ZLayer.
 */
#include "board_view/RegisterTypes.h"

#include "board_view/animation/RegisterBehaviourTypes.h"
#include "board_view/audio/RegisterAudioTypes.h"
#include "board_view/effects/RegisterEffectTypes.h"
#include "board_view/goals/RegisterGoalTypes.h"
#include "board_view/systems/RegisterSystemTypes.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/ZSorter.h"
#include "board_view/systems/visuals/RegisterVisualTypes.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::board_view {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& module = registry.Game();

    // Entity JSON knows components by their bare names.
    module.Add<Renderable>("Renderable");
    module.Add<Transform2d>("Transform2d");
    module.Add<Velocity>("Velocity");
    // Each text is tied to its enumerator and not to a number, so layers can be reordered without
    // touching data that holds the names. A new layer needs an entry here before text can name it.
    module.Add<ZLayer>("Fizzmere.ZLayer")
        .Values({
            {"BehindWall", ZLayer::BehindWall},
            {"AboveWall", ZLayer::AboveWall},
            {"BackgroundAttachment", ZLayer::BackgroundAttachment},
            {"BoardTile", ZLayer::BoardTile},
            {"BelowBoardPiece", ZLayer::BelowBoardPiece},
            {"BoardPiece", ZLayer::BoardPiece},
            {"BoardPieceEffect", ZLayer::BoardPieceEffect},
            {"BoardMask", ZLayer::BoardMask},
            {"BoardEdge", ZLayer::BoardEdge},
            {"ForegroundAttachment", ZLayer::ForegroundAttachment},
            {"AboveTilesAndPieces", ZLayer::AboveTilesAndPieces},
            {"AboveTilesAndPieces2", ZLayer::AboveTilesAndPieces2},
            {"AboveTilesAndPieces3", ZLayer::AboveTilesAndPieces3},
            {"EffectOverlay", ZLayer::EffectOverlay},
        });
    module.Add<ZSorter>();

    RegisterSystemTypes(module);
    RegisterVisualTypes(module);
    RegisterGoalTypes(module);
    RegisterBehaviourTypes(module);
    RegisterAudioTypes(module);
    RegisterEffectTypes(module);
}

} // namespace fizzmere::board_view
