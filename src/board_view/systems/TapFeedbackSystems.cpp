/*
 * Answers taps on the board with two systems that work alike: each subscribes to the click
 * system's LocationClicked, looks for a piece at the tapped cell and starts a fiber for it. Step
 * advances the fibers, and removing an entity terminates its own. One system blinks the piece
 * while a booster waits for a target, and the other rocks a lone piece and plays the deny sound
 * unless a booster is running.
 */
#include "board_view/systems/TapFeedbackSystems.h"

#include "board/ecs/World.h"
#include "board/rules/ClickSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/systems/Renderable.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

bool IsAt(const Entity& piece, Point cell)
{
    return piece.Get<BoardPosition>().position == cell;
}

// A piece without a Matchable counts as lone, and so does one whose group size is 1 or less.
// Powers never do. The scene object is required because Wobble turns it.
bool IsLonePiece(const Entity& piece)
{
    const auto* matchable = piece.GetComponent<Matchable>();
    return IsOnLayer(piece, CellLayer::Pieces) && piece.Get<Renderable>().GetSceneObject() && !piece.Has<Power>() &&
           (!matchable || matchable->GroupSize() <= 1);
}

} // namespace

void BoosterPieceSelectionSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, CellElement, Renderable>();
}

void BoosterPieceSelectionSystem::Initialize(World& world)
{
    clickSystem = world.GetSystem<ClickSystem>();
    clickSystem->LocationClicked.Subscribe(this, &BoosterPieceSelectionSystem::OnLocationClicked);
}

void BoosterPieceSelectionSystem::SystemDestroyed()
{
    // Runs from both SystemDestroyed and OnDestroyed. The exchange leaves clickSystem null, so a
    // second call does not unsubscribe again.
    if (const Weak<ClickSystem> clicks = std::exchange(clickSystem, nullptr))
        clicks->LocationClicked.Unsubscribe(this, &BoosterPieceSelectionSystem::OnLocationClicked);
    fibers.TerminateAll();
}

void BoosterPieceSelectionSystem::OnLocationClicked(Point cell)
{
    // Without a HUD nothing blinks, whereas the wobble below goes ahead without one.
    if (!ui || !ui->IsBoosterSelectionPhaseActive())
        return;

    if (const Ref<Entity> piece = FindEntityFromLocation(cell))
        fibers.StartIfIdle(*piece, BlinkEntity({piece}));
}

Ref<Entity> BoosterPieceSelectionSystem::FindEntityFromLocation(Point cell) const
{
    // Takes the first entity found at the cell, with no check of its layer.
    const auto piece = std::ranges::find_if(Entities(), [cell](const Ref<Entity>& each) { return IsAt(*each, cell); });
    return piece != Entities().end() ? *piece : nullptr;
}

void PieceClickWobblerSystem::Describe(TypeBuilder<PieceClickWobblerSystem>& type)
{
    type.Name("PieceClickWobblerSystem")
        .Base<Component>()
        .Field("maxAngle", &PieceClickWobblerSystem::maxAngle)
        .Field("wobbleCurve", &PieceClickWobblerSystem::wobbleCurve)
        .Field("denySound", &PieceClickWobblerSystem::denySound);
}

void PieceClickWobblerSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, CellElement, Renderable, CellLayer>();
}

void PieceClickWobblerSystem::Initialize(World& world)
{
    clickSystem = world.GetSystem<ClickSystem>();
    clickSystem->LocationClicked.Subscribe(this, &PieceClickWobblerSystem::OnLocationClicked);
}

void PieceClickWobblerSystem::SystemDestroyed()
{
    if (const Weak<ClickSystem> clicks = std::exchange(clickSystem, nullptr))
        clicks->LocationClicked.Unsubscribe(this, &PieceClickWobblerSystem::OnLocationClicked);
    fibers.TerminateAll();
}

void PieceClickWobblerSystem::OnLocationClicked(Point cell)
{
    // Only a running booster suppresses the wobble.
    if (ui && ui->IsBoosterRunning())
        return;

    if (const Ref<Entity> piece = FindEntityFromLocation(cell))
        fibers.StartIfIdle(*piece, Wobble(piece->Get<Renderable>().GetSceneObject()));
}

Ref<Entity> PieceClickWobblerSystem::FindEntityFromLocation(Point cell) const
{
    const auto piece = std::ranges::find_if(
        Entities(), [cell](const Ref<Entity>& each) { return IsAt(*each, cell) && IsLonePiece(*each); });
    return piece != Entities().end() ? *piece : nullptr;
}

Routine PieceClickWobblerSystem::Wobble(Weak<SceneObject> piece)
{
    // Set up before the animation, so that a wobble cut short, as by EntityRemoved, does not leave
    // the piece tilted. The object may be gone by then, hence the check.
    co_yield Fiber::OnExit{[piece] {
        if (piece)
            piece->SetLocalRotation({});
    }};
    denySound->Play();
    co_yield FiberAnimation::RotateTransform(piece, Vector3(), Vector3(0, 0, maxAngle), wobbleCurve, 0);
}

} // namespace fizzmere::board_view
