#pragma once

#include "board/rules/Point.h"
#include "ui/effects/MaskOverlay.h"

namespace fizzmere::board {
class LevelSimulation;
}

namespace fizzmere::level {

/// Darkens the game screen, but for oval holes over cells and other things that it shows.
class GameMaskOverlay : public Object
{
public:
    GameMaskOverlay(Weak<Camera> camera, Ref<board::LevelSimulation> levelSimulation);

    void Destroy();

    /// Removes the holes and fades out.
    void Clear() { overlay->Clear(); }
    void Enable() { overlay->Enable(); }
    void Disable() { overlay->Disable(); }

    /// Frames the piece in that cell.
    void HighlightLocation(board::Point cell);
    Ref<ui::MaskOverlayCutout> CreateCutout(Vector2 worldSize, Vector3 worldPosition = {});
    void RemoveAllCutouts() { overlay->RemoveAllCutoutsFromLayer(); }

    const ui::MaskOverlay& Mask() const { return *overlay; }

    /// From a cell's centre to the visual centre of its piece.
    static constexpr Vector3 PieceOffset{0, 15, 0};
    /// The world size of a lit cell.
    static constexpr float CellHighlightSize = 150;

private:
    Weak<Camera> camera;
    Ref<board::LevelSimulation> levelSimulation;
    Ref<ui::MaskOverlay> overlay = New<ui::MaskOverlay>();
};

} // namespace fizzmere::level
