/*
 * Sets up the world's systems and runs a level on them. Initialize comes first and creates the
 * rules, then the views; LoadLevel fills the world, and each Step updates it and reports when the
 * board starts or stops moving. Taps go through Hit to the ClickSystem while the board rests, and
 * an attack that results comes back through OnAttackActivated, which counts the turn. Editor mode
 * leaves out gravity and shuffling, so their references stay null there.
 */
#include "board/rules/LevelSimulation.h"

#include "board/ecs/EntityPrefab.h"
#include "board/rules/AttackHitPieceCreatorSystem.h"
#include "board/rules/AttackSystem.h"
#include "board/rules/CageSystem.h"
#include "board/rules/CellNeighborSystem.h"
#include "board/rules/ClickSystem.h"
#include "board/rules/CollectSystems.h"
#include "board/rules/ContainerSystems.h"
#include "board/rules/DelayedActionSystem.h"
#include "board/rules/GravitySystem.h"
#include "board/rules/HealthSystems.h"
#include "board/rules/HittableColorerSystem.h"
#include "board/rules/HittableSpawnerSystem.h"
#include "board/rules/LevelLoader.h"
#include "board/rules/MatchSystems.h"
#include "board/rules/MergeSystems.h"
#include "board/rules/PieceFactory.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/ScoreSystem.h"
#include "board/rules/ShuffleSystem.h"
#include "board/rules/SpawnerSystem.h"
#include "board/rules/SpreadableSystem.h"
#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/PieceVisualGravitySystem.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "board_view/systems/ZSorterSystem.h"
#include "core/Error.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board {

using namespace board_view;

namespace {

/// Pieces are drawn a little above the centres of their cells, so taps are moved down by as many root units.
constexpr float TapOffset = 12.5f;

/// Seconds between the last rocket of the aftermath appearing and all of them firing.
constexpr float AftermathPause = 1;

} // namespace

void LevelSimulation::Initialize(Ref<EntityPrefabDatabase> database, bool editorMode)
{
    database->CreateCache();
    world = New<World>();
    pieces = New<PieceFactory>(world, database);
    CreateRules(editorMode);
    CreateViews(database, editorMode);
}

// The order of the systems is part of the rules: recorded games replay only in this one.
void LevelSimulation::CreateRules(bool editorMode)
{
    const bool gameMode = !editorMode;
    const SpawnFunction spawn = std::bind_front(&PieceFactory::SpawnEntity, pieces);
    // Weak, because the simulation owns the world, whose systems keep this function: a strong
    // reference would close a circle and keep them all alive.
    const TurnIndexFunction turnIndex = [simulation = Weak(this)] { return simulation->TurnCounter(); };

    world->CreateSystem<RandomSystem>();
    world->CreateSystem<CellNeighborSystem>();
    if (gameMode)
    {
        // LevelLoader looks for this system: without it, loading ends once the elements are in
        // their cells, with no goals and no spawn types.
        world->CreateSystem<TopCellSpawnerSystem>();
        gravitySystem = world->CreateSystem<GravitySystem>();
    }
    world->CreateSystem<ColorableMatchSystem>();
    world->CreateSystem<PowerMatchSystem>();
    world->CreateSystem<ContainerHealthSystem>();
    world->CreateSystem<ClickPieceMergerSystem>();
    spawnerSystem = world->CreateSystem<SpawnerSystem>(spawn);
    if (gameMode)
        shuffleSystem = world->CreateSystem<ShuffleSystem>();
    // Follows gravity and the spawners, so positions catch up in the same step with the cells that
    // those have changed.
    world->CreateSystem<CellElementAlignerSystem>();
    if (gameMode)
    {
        world->CreateSystem<CageSystem>();
        world->CreateSystem<SpreadableSystem>(spawn, turnIndex);
        world->CreateSystem<HealableSystem>(turnIndex);
    }

    world->CreateSystem<AutoAttackSystem>();
    // This event is what counts as a move: it advances the counter that the turn-based systems
    // read through turnIndex.
    world->CreateSystem<ClickableMatchAttackSystem>()->AttackActivated.Subscribe(this,
                                                                                 &LevelSimulation::OnAttackActivated);
    world->CreateSystem<AttackSystem>();
    world->CreateSystem<AttackHitPieceCreatorSystem>();
    world->CreateSystem<HittableColorerSystem>();
    world->CreateSystem<DamageHitSystem>();
    world->CreateSystem<ContainerDamageSystem>();
    delayedActionSystem = world->CreateSystem<DelayedActionSystem>();

    if (gameMode)
        world->CreateSystem<CollectableSystem>();
    world->CreateSystem<CellElementResetCellSystem>();
    goalCompleteSystem = world->CreateSystem<CollectSlotAssignSystem>();
    world->CreateSystem<CollectSlotCollectSystem>()->CollectGoalCollected.Subscribe(
        this, [this] { CollectGoalCollected.Raise(); });
    world->CreateSystem<HittableSpawnerSystem>(spawn);
    world->CreateSystem<PieceCreatorSystem>(spawn);
    scoreSystem = world->CreateSystem<ScoreSystem>();
    // Comes after the delayed actions, which deal the damage of hits, so what loses its last point
    // in a step is removed in that step.
    world->CreateSystem<KillSystem>();
    clickSystem = world->CreateSystem<ClickSystem>();
}

void LevelSimulation::CreateViews(const Ref<EntityPrefabDatabase>& database, bool editorMode)
{
    // The views come after the rules, so they show what the same step has led to.
    cameraSystem = world->CreateSystem<CameraSystem>();
    if (!editorMode)
        world->CreateSystem<PieceVisualGravitySystem>();
    const Ref<RenderSystem> renderSystem = world->CreateSystem<RenderSystem>(database, !editorMode);
    if (!editorMode)
        renderSystem->CreatePools();
    world->CreateSystem<ZSorterSystem>();
    if (editorMode)
        world->CreateSystem<SpreadableVisualEditorSystem>();
}

void LevelSimulation::LoadLevel(const level::Level& level, level::LevelDifficulty difficulty, int seed,
                                int maxMatchGroupSize)
{
    // Has to come before loading, which already draws random colours: the same seed then gives the
    // same board.
    world->GetSystem<RandomSystem>()->Reset(seed);
    world->Clear();
    world->GetSystem<ColorableMatchSystem>()->SetMaxGroupSize(maxMatchGroupSize);
    try
    {
        LevelLoader(*world, *pieces, level, &parsedData).Load(difficulty);
    }
    catch (const Error&)
    {
        // Both ways out finish the load of the parsed data. Here the half-filled world is emptied
        // too, before the error goes on to the caller.
        parsedData.FinishLoad();
        world->Clear();
        throw;
    }
    parsedData.FinishLoad();
}

void LevelSimulation::Step(float dt)
{
    world->Update(dt);
    // Editor mode has no gravity system and so no running state: IsRunningChanged is never raised
    // there.
    if (!gravitySystem)
        return;
    const bool isUnderWay = IsAnythingUnderWay();
    // The new state is stored before the event is raised, so a handler that calls Hit already
    // meets it. Steps that change nothing raise nothing.
    if (std::exchange(isRunning, isUnderWay) != isUnderWay)
        IsRunningChanged.Raise();
}

bool LevelSimulation::IsAnythingUnderWay() const
{
    // The delays of an attack join their system a step later, and so do the pieces that a broken cage lets go.
    // What a spreadable has just taken over may have been the last match, which also shows only then.
    return gravitySystem->AnyFalling() || spawnerSystem->AnySpawing() || delayedActionSystem->AnyPending() ||
           world->IsJoining<DelayedAction>() || world->IsJoining<Gravity>() || world->IsJoining<Spreadable>();
}

void LevelSimulation::Destroy()
{
    world->Destroy();
}

bool LevelSimulation::IsGoalComplete() const
{
    return goalCompleteSystem->IsGoalComplete();
}

bool LevelSimulation::NoPossibleMatches() const
{
    // For game mode only, where the shuffle system exists.
    return shuffleSystem->NoPossibleMatches();
}

// A tap on a running board is dropped, not kept for later.
void LevelSimulation::Hit(Point cell)
{
    // A merge that began since the latest step has already taken this move.
    if (!isRunning && !world->IsJoining<PieceCreator>())
        clickSystem->Click(cell);
}

void LevelSimulation::Hit(Vector3 worldPosition)
{
    // A tap at height 100 in root units counts as one at 87.5. LocationFromWorldPosition makes no
    // such correction, so the two can name different cells for one point.
    Hit(CameraSystem::VisualToLogic(cameraSystem->WorldToRoot(worldPosition) - Vector2(0, TapOffset)));
}

Point LevelSimulation::LocationFromWorldPosition(Vector3 worldPosition) const
{
    return CameraSystem::VisualToLogic(cameraSystem->WorldToRoot(worldPosition));
}

Vector3 LevelSimulation::WorldPositionFromLocation(Point cell) const
{
    return cameraSystem->LogicToWorld(cell);
}

Ref<Entity> LevelSimulation::CreatePiece(const std::string& id, Point cell)
{
    return pieces->CreatePiece(id, cell);
}

void LevelSimulation::OnAttackActivated(Matchable& tapped)
{
    // The counters and the turn are brought up to date before the event, so its listeners already
    // see the new turn. A tapped piece without a position is reported at the default point.
    spawnerSystem->ResetTypeCounters();
    ++turnCounter;
    const auto* place = tapped.GetEntity().GetComponent<BoardPosition>();
    ClickResultedInAnAttack.Raise(place ? place->position : Point());
}

// Turns up to movesLeft random wafers into rockets, spread evenly over spawnDuration, and then
// fires all power pieces. With 4 pieces, a duration of 2 and a start delay of 0.5, announce gets
// delays of 0, 0.5, 1 and 1.5, the rockets appear at 0.5, 1, 1.5 and 2, and all fire at 3.5.
void LevelSimulation::SpawnAftermathPieces(int movesLeft, float spawnDuration, float startDelay,
                                           const std::function<void(Vector3, float)>& announce)
{
    // Once the list is shuffled, taking the first plain pieces in it is a random choice.
    world->GetSystem<RandomSystem>()->ShuffleList(world->Entities());
    EntityList picked;
    for (const Ref<Entity>& entity : world->Entities())
    {
        const bool isPlain =
            entity->Has<CellElement>() && entity->Has<BoardPosition>() && HasPieceId(*entity, PieceId::Wafer);
        if (isPlain && std::ssize(picked) < movesLeft)
            picked.push_back(entity);
    }
    // With no moves left or no wafers, nothing is scheduled, and power pieces already on the board
    // do not fire either. This also keeps the division below from having a zero count.
    if (picked.empty())
        return;

    // The actions are kept in the world that the simulation owns, so they must not hold it
    // strongly.
    const Weak<LevelSimulation> simulation = this;
    for (std::size_t i = 0; i < picked.size(); ++i)
    {
        const float delay = spawnDuration / static_cast<float>(picked.size()) * static_cast<float>(i);
        // The start delay is left out here, so whatever is announced has that long to reach the
        // piece before it is replaced.
        if (announce)
            announce(DrawnPositionOf(*picked[i]), delay);
        DelayedAction::HoldBoard(*world, delay + startDelay,
                                 [simulation, piece = picked[i]] { simulation->ReplaceByRocket(*piece); });
    }
    DelayedAction::HoldBoard(*world, spawnDuration + startDelay + AftermathPause,
                             [simulation] { simulation->FireAllPowerPieces(); });
}

Vector3 LevelSimulation::DrawnPositionOf(const Entity& piece) const
{
    // What is drawn can be away from its cell, so the scene object is asked first; the cell's
    // place serves when nothing is drawn.
    const auto* renderable = piece.GetComponent<Renderable>();
    if (renderable && renderable->GetSceneObject())
        return renderable->GetSceneObject()->Position();
    return WorldPositionFromLocation(piece.Get<BoardPosition>().position);
}

void LevelSimulation::ReplaceByRocket(Entity& piece)
{
    // The piece was picked some time ago and may have gone since; it then gives no rocket.
    if (piece.IsRemoved() || !pieces->CanCreate(PieceId::Rocket))
        return;
    piece.Remove();
    // A removed piece still has its components, so its position and cell can be read here and
    // handed to the rocket.
    const Ref<Entity> rocket = CreatePiece(PieceId::Rocket, piece.Get<BoardPosition>().position);
    rocket->Get<CellElement>().SetCell(piece.Get<CellElement>().GetCell());
    // Drawn from the world's own random system, so the direction follows from the level's seed
    // like the rest.
    const int direction = world->GetSystem<RandomSystem>()->Range(0, 2);
    rocket->Get<Rotatable>().SetDirection(static_cast<Rotatable::DirectionType>(direction));
}

void LevelSimulation::FireAllPowerPieces()
{
    // Takes in the power pieces that stood on the board before the aftermath, not just the new
    // rockets. The component only marks them; AutoAttackSystem sets them off.
    for (const Ref<Entity>& entity : world->Entities())
    {
        if (entity->Has<Power>())
            entity->AddComponent<AutoAttacker>();
    }
}

} // namespace fizzmere::board
