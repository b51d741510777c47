#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::board_view {

/// The depths of the game screen. A higher layer is nearer to the viewer.
enum class ZLayer
{
    BehindWall = -1500,
    AboveWall = -500,
    BackgroundAttachment = -50,
    BoardTile = 0,
    BelowBoardPiece = 75,
    BoardPiece = 100,
    BoardPieceEffect = 125,
    BoardMask = 200,
    BoardEdge = 300,
    ForegroundAttachment = 350,
    AboveTilesAndPieces = 500,
    AboveTilesAndPieces2 = 550,
    AboveTilesAndPieces3 = 560,
    EffectOverlay = 600,
};

namespace ZLayerExtension {

/// The viewer looks along +z.
constexpr float Z(ZLayer layer)
{
    return -static_cast<float>(layer) / 100;
}

} // namespace ZLayerExtension

/// Keeps a free-standing object at the depth of a layer, a little further back the higher it stands.
class ZSorter : public Component
{
public:
    ZLayer layer = ZLayer::BoardTile;

    static void Describe(TypeBuilder<ZSorter>& type);

private:
    void LateUpdate() override;
};

} // namespace fizzmere::board_view
