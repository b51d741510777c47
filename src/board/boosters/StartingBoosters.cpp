/*
 * Runs the boosters that swap a plain piece for a special one or add a move. The swap looks up the
 * booster's entry, announces it, picks a random plain piece, puts the new piece in its cell and
 * scales it into view. Random choices on the board go through the world's RandomSystem. When there
 * is no matching entry, no plain piece or no such piece type, the board is left as it is.
 */
#include "board/boosters/StartingBoosters.h"

#include "board/LogCategory.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/Renderable.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/FiberAnimation.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

// Plain means still on the board in a cell, clickable, coloured and without a power. The filter
// works on a local list, so the world keeps its entities.
EntityList PlainPieces(const World& world)
{
    EntityList pieces = world.Entities();
    std::erase_if(pieces, [](const Ref<Entity>& piece) {
        const auto* element = piece->GetComponent<CellElement>();
        return piece->IsRemoved() || !element || !element->GetCell() || !piece->Has<Clickable>() ||
               !piece->Has<Colorable>() || piece->Has<Power>();
    });
    return pieces;
}

/// In the order in which they first appear.
std::vector<ColorType> DistinctColors(const EntityList& pieces)
{
    std::vector<ColorType> colors;
    for (const Ref<Entity>& piece : pieces)
    {
        if (const ColorType color = piece->Get<Colorable>().GetColor(); std::ranges::count(colors, color) == 0)
            colors.push_back(color);
    }
    return colors;
}

/// Gives the new piece; null when the board stays as it is.
Ref<Entity> ReplacePlainPiece(LevelSimulation& simulation, const std::string& pieceId)
{
    EntityList candidates = PlainPieces(simulation.GetWorld());
    if (candidates.empty())
        return nullptr;

    RandomSystem& random = *simulation.GetWorld().GetSystem<RandomSystem>();
    const Ref<Entity> replaced = random.Pick(candidates);
    // Created before the old piece is removed, so an unknown id can still return with the board
    // unchanged.
    Ref<Entity> piece = simulation.CreatePiece(pieceId, replaced->Get<BoardPosition>().position);
    if (!piece)
    {
        runtime::Log::Error(LogCategory, "A pre-game booster names the unknown piece " + pieceId);
        return nullptr;
    }

    // Read before the removal, while the old piece still holds its cell; the new piece then takes
    // that cell over.
    Cell* cell = replaced->Get<CellElement>().GetCell();
    replaced->Remove();
    piece->Get<CellElement>().SetCell(cell);

    // The replaced piece must not count, or its colour could be chosen though no other plain piece
    // has it. Each remaining colour is listed once: red, red and blue give a choice of red or
    // blue, not two chances for red. If no candidate is left, the new piece keeps the colour it
    // was created with.
    std::erase(candidates, replaced);
    if (auto* colorable = piece->GetComponent<Colorable>(); colorable && !candidates.empty())
        colorable->SetColor(random.Pick(DistinctColors(candidates)));
    if (auto* rotatable = piece->GetComponent<Rotatable>())
        rotatable->SetDirection(static_cast<Rotatable::DirectionType>(random.Range(0, 2)));
    return piece;
}

} // namespace

void PregameBoosterLogic::RegisterTypes(TypeModule& module)
{
    module.Add<BoosterType>("PregameBoosterLogic.BoosterType")
        .Field("BoosterId", &BoosterType::boosterId)
        .Field("TypeToSpawn", &BoosterType::typeToSpawn)
        .Field("Message", &BoosterType::message);
    module.Add<PregameBoosterLogic>("PregameBoosterLogic")
        .Base<BoosterLogic>()
        .Field("boosterTypes", &PregameBoosterLogic::boosterTypes)
        .Field("scaleCurve", &PregameBoosterLogic::scaleCurve);
}

Routine PregameBoosterLogic::Logic(Context context)
{
    const auto type = std::ranges::find(boosterTypes, context.boosterId, &BoosterType::boosterId);
    if (type == boosterTypes.end())
        co_return;

    // The board changes after the announcement is through, so the piece that gets replaced is
    // picked from the board as it is then.
    co_yield Announce(type->message);
    if (const Ref<Entity> piece = ReplacePlainPiece(*context.simulation, type->typeToSpawn))
        co_yield PopIn(piece);
}

Routine PregameBoosterLogic::PopIn(Ref<Entity> piece)
{
    const Ref<board_view::Renderable> renderable = &piece->Get<board_view::Renderable>();
    // The scene object may not exist yet right after the piece is created, so this checks once a
    // frame. A piece removed in the meantime ends the wait too.
    while (!renderable->GetSceneObject() && !piece->IsRemoved())
        co_yield NextFrame;

    // In front only while it grows, so that its neighbours do not cover it.
    renderable->SetInFront(true);
    co_yield FiberAnimation::ScaleTransform(renderable->GetSceneObject(), Vector3(0), Vector3(1), scaleCurve, 0);
    renderable->SetInFront(false);
}

Routine BoosterLogicExtraMoves::Logic(Context context)
{
    co_yield Announce(L::Get("Extra move"));
    // The move is added once the announcement is over.
    context.session->AddExtraMoves(1);
}

} // namespace fizzmere::board
