#include "board_view/systems/PieceVisualGravitySystem.h"

#include "board/ecs/World.h"
#include "board/rules/ShuffleSystem.h"
#include "board/rules/components/Cell.h"
#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace fizzmere::board_view {

using namespace board;

namespace {

constexpr std::size_t SmoothedFrames = 5;

/// A piece that is drawn further than this from its cell's height drops in from above.
constexpr float RestingTolerance = 10;

const Vector3 sliver(0.02f, 0.4f, 1);

/// Equal to the bit, so that a skipped write could not have changed even the sign of a zero.
bool IsSame(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

void PieceVisualGravitySystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Transform2d, Renderable, CellElement, Gravity, Velocity>();
}

void PieceVisualGravitySystem::Initialize(World& world)
{
    gravityPathSystem = world.CreateSystem<GravityPathSystem>();
    smoothedDeltaTime.reserve(SmoothedFrames);
    world.GetSystem<ShuffleSystem>()->ShuffleComplete.Subscribe(
        this, &PieceVisualGravitySystem::ShuffleSystemOnShuffleComplete);
}

void PieceVisualGravitySystem::EntityAdded(Entity& entity)
{
    bodies.push_back({&entity});
}

// Pieces leave by the dozen after a match: their bodies are let go at once, and the list closes up at the next update.
void PieceVisualGravitySystem::EntityRemoved(Entity& entity)
{
    // A body joins once, so the first found is the only one.
    const auto found = std::ranges::find(bodies, &entity, [](const Body& body) { return body.entity.Get(); });
    if (found != bodies.end())
    {
        found->entity = nullptr;
        found->path = nullptr;
        ++gaps;
    }
}

void PieceVisualGravitySystem::CloseGaps()
{
    if (std::exchange(gaps, 0) > 0)
        std::erase_if(bodies, [](const Body& body) { return !body.entity; });
}

void PieceVisualGravitySystem::Update(float dt)
{
    CloseGaps();
    const float smoothed = SmoothDeltaTime(dt);
    if (!(std::exchange(stillSettings, simulationSettings) == simulationSettings))
    {
        for (Body& body : bodies)
            body.stillUnder = std::numeric_limits<float>::quiet_NaN();
    }
    for (Body& body : bodies)
    {
        if (body.isResting && body.restingRevision == body.entity->PlaceRevision() && IsSame(smoothed, body.stillUnder))
            continue;
        body.isResting = false;
        const Cell* cell = body.entity->Get<CellElement>().GetCell();
        if (!cell)
            continue;
        if (IsStillAt(body, *cell, smoothed))
        {
            body.isResting = true;
            body.restingRevision = body.entity->PlaceRevision();
            continue;
        }

        // A piece that was put into another column starts anew there.
        std::optional<float> target = body.path ? TargetOf(body, *cell) : std::nullopt;
        if (!target)
            target = Start(body, *cell);
        if (!target)
            continue;
        Move(body, *target, smoothed);
        Show(body);
        body.stillUnder = IsStill(body, *target, smoothed) ? smoothed : std::numeric_limits<float>::quiet_NaN();
    }
}

void PieceVisualGravitySystem::ShuffleSystemOnShuffleComplete(const EntityList& shuffled)
{
    for (Body& body : bodies)
    {
        if (std::ranges::count(shuffled, body.entity) > 0)
            body.path = nullptr, body.isResting = false;
    }
}

float PieceVisualGravitySystem::SmoothDeltaTime(float dt)
{
    if (smoothedDeltaTime.size() == SmoothedFrames)
        smoothedDeltaTime.erase(smoothedDeltaTime.begin());
    smoothedDeltaTime.push_back(dt);
    return std::accumulate(smoothedDeltaTime.begin(), smoothedDeltaTime.end(), 0.0f) /
           static_cast<float>(smoothedDeltaTime.size());
}

std::optional<float> PieceVisualGravitySystem::Start(Body& body, const Cell& cell)
{
    body = {body.entity, gravityPathSystem->GetPath(cell)};
    if (!body.path)
        return std::nullopt;

    auto& transform = body.entity->Get<Transform2d>();
    const float target = body.path->GetCellPosition(cell).value();
    const bool isInPlace =
        std::abs(body.path->Get2DCoord(target).position.y - transform.Position().y) <= RestingTolerance;

    // A piece enters from above only once, not again after a shuffle.
    if (const int spawnedIndex = std::exchange(transform.spawnedIndex, 0); spawnedIndex > 0)
        body.position = -static_cast<float>(spawnedIndex);
    else
        body.position = isInPlace ? target : target - 1;
    return target;
}

// A path never changes, so the coordinate of a cell on it holds while the body keeps its path.
std::optional<float> PieceVisualGravitySystem::TargetOf(Body& body, const Cell& cell)
{
    if (&cell == body.targetCell)
        return body.target;
    const std::optional<float> target = body.path->GetCellPosition(cell);
    if (target)
    {
        body.targetCell = &cell;
        body.target = *target;
    }
    return target;
}

void PieceVisualGravitySystem::Move(Body& body, float target, float dt) const
{
    body.position += body.velocity;
    if (body.position >= target)
    {
        body.position = target;
        body.velocity *= -simulationSettings.restitution;
    }
    body.velocity += dt * simulationSettings.gravity;
}

// Whether another move would leave the body exactly as it is: resting on its target with the velocity that a landing
// gives back.
bool PieceVisualGravitySystem::IsStill(const Body& body, float target, float dt) const
{
    if (!IsSame(body.position, target) || !(body.position + body.velocity >= target))
        return false;
    float velocity = body.velocity;
    velocity *= -simulationSettings.restitution;
    velocity += dt * simulationSettings.gravity;
    return IsSame(velocity, body.velocity);
}

// A still body on the cell that it rests on, shown where it was shown, would be moved and shown to the same bit.
bool PieceVisualGravitySystem::IsStillAt(const Body& body, const Cell& cell, float dt)
{
    if (!IsSame(dt, body.stillUnder) || &cell != body.targetCell || !body.path)
        return false;
    const Vector2& shown = body.entity->Get<Transform2d>().Position();
    return IsSame(shown.x, body.shownPosition.x) && IsSame(shown.y, body.shownPosition.y);
}

void PieceVisualGravitySystem::Show(Body& body)
{
    auto& transform = body.entity->Get<Transform2d>();
    const Vector2& shown = transform.Position();
    if (IsSame(body.position, body.shownAt) && IsSame(shown.x, body.shownPosition.x) &&
        IsSame(shown.y, body.shownPosition.y))
        return;
    const auto [position, scale] = body.path->Get2DCoord(body.position);
    transform.SetPosition(position);
    body.shownAt = body.position;
    body.shownPosition = position;

    SceneObject* object = body.entity->Get<Renderable>().GetSceneObject().Get();
    if (object && std::exchange(body.prevScale, scale) != scale)
        object->SetLocalScale(scale < 0 ? Vector3(-scale) : Lerp(sliver, Vector3(1), scale));
}

} // namespace fizzmere::board_view
