/*
 * Draws spreadables as joined blobs. Both systems collect the occupied cells as entities come and
 * go, and once the set reports a change they work out the open sides of every piece again. That
 * mask goes to each SpreadableMesh at or below the piece's object, which rebuilds its four quads
 * from it. The game system also drives the ripple of two materials and plays the spreading sound,
 * while the editor system does the joining alone.
 */
#include "board_view/systems/SpreadableVisuals.h"

#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/systems/Renderable.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace fizzmere::board_view {

using namespace board;

namespace {

using enum SpreadableMesh::OpenSide;

struct Quarter
{
    SpreadableMesh::OpenSide across;
    SpreadableMesh::OpenSide upright;

    // Both sides must be open: a straight rim has one of them and is no corner.
    bool IsCorner(int mask) const { return (mask & across) && (mask & upright); }
};

// BuildMesh and GetTexcoords both index this by placement, so its order has to stay the one that
// GetTexcoords promises.
constexpr std::array<Quarter, 4> Quarters{{{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}}};

/// How far the blob hangs over its bottom edge.
constexpr float Lip = 0.25f;

/// Gives the piece's meshes the sides that face no other spreadable.
void UpdateEntity(const Entity& piece, const CellSet& cells)
{
    constexpr std::array<std::pair<int, Point>, 4> offsets{
        {{Top, {0, 1}}, {Right, {1, 0}}, {Bottom, {0, -1}}, {Left, {-1, 0}}}};

    int mask = 0;
    // A neighbour closes its side. With spreadables only to the right and below, the mask is Top |
    // Left, which is 9.
    for (const auto& [side, step] : offsets)
        mask |= cells.IsTileAtPosition(piece.Get<BoardPosition>().position + step) ? 0 : side;
    if (const Weak<SceneObject>& object = piece.Get<Renderable>().GetSceneObject())
        SpreadableMesh::BuildAll(*object, mask);
}

// Goes over all pieces, because one cell gained or lost also changes the masks of its neighbours.
void JoinUp(const EntityList& pieces, const CellSet& cells)
{
    for (const Ref<Entity>& piece : pieces)
        UpdateEntity(*piece, cells);
}

} // namespace

void SpreadableMesh::Describe(TypeBuilder<SpreadableMesh>& type)
{
    type.Name("SpreadableMesh")
        .Base<Component>()
        .Field("onlyDoCorners", &SpreadableMesh::onlyDoCorners)
        .Field("scaleX", &SpreadableMesh::scaleX);
}

void SpreadableMesh::BuildAll(const SceneObject& object, int mask)
{
    // The board and the goal counters are built while they are still hidden.
    for (const Weak<SpreadableMesh>& part : object.GetComponentsInChildren<SpreadableMesh>(Inactive::Include))
        part->BuildMesh(mask);
}

void SpreadableMesh::BuildMesh(int mask)
{
    if (!mesh)
    {
        mesh = New<Mesh>();
        Owner()->GetComponent<MeshRenderer>()->SetMesh(mesh);
    }
    // Cleared before the early return, so a part that only does corners goes blank when its last
    // corner closes.
    mesh->Clear();
    if (onlyDoCorners && std::ranges::none_of(Quarters, [mask](Quarter quarter) { return quarter.IsCorner(mask); }))
        return;

    for (int placement = 0; placement < std::ssize(Quarters); ++placement)
    {
        const auto [across, upright] = Quarters[placement];
        // The lower quarters grow downwards from the middle line. With an open bottom the height
        // is 1.25 and the centre lies at -0.625, so the quad spans 0 to -1.25.
        const float height = upright == Bottom && (mask & Bottom) ? 1 + Lip : 1;
        const Vector3 center(across == Right ? 0.5f : -0.5f, upright == Top ? 0.5f : -height / 2, 0);
        mesh->AddQuad(center, {1, 0}, {0, height}, GetTexcoords(mask, placement), Color::White());
    }
}

// A quarter reaches from the blob's middle to its rim if that side is open. Along a straight rim it repeats the middle
// row or column, and with no rim at all it stays well inside.
Rect SpreadableMesh::GetTexcoords(int mask, int placement) const
{
    const auto [across, upright] = At(Quarters, placement);
    const bool isInterior = !(mask & (across | upright));
    const auto reach = [&](OpenSide side) { return isInterior ? 0.25f : mask & side ? 0.5f : 0; };

    const Vector2 size(reach(across), reach(upright));
    // For the top left quarter, mask Top | Left gives x 0 to 0.5 and y 0.5 to 1. Mask Top alone
    // gives a width of 0 at x 0.5, which stretches the middle column along the rim. Mask 0 gives x
    // 0.25 to 0.5 and y 0.5 to 0.75. The x values are then multiplied by scaleX.
    return {(across == Right ? 0.5f : 0.5f - size.x) * scaleX, upright == Top ? 0.5f : 0.5f - size.y, size.x * scaleX,
            size.y};
}

void SpreadableVisualSystem::Describe(TypeBuilder<SpreadableVisualSystem>& type)
{
    type.Name("SpreadableVisualSystem")
        .Base<Component>()
        .Field("material", &SpreadableVisualSystem::material)
        .Field("highlightMaterial", &SpreadableVisualSystem::highlightMaterial)
        .Field("scrollSpeed", &SpreadableVisualSystem::scrollSpeed)
        .Field("boardScale", &SpreadableVisualSystem::boardScale)
        .Field("spreadingSound", &SpreadableVisualSystem::spreadingSound);
}

void SpreadableVisualSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, Spreadable, Renderable>();
}

void SpreadableVisualSystem::Initialize(World&)
{
    cellPoints = {};
    isFirstFrame = true;
}

void SpreadableVisualSystem::EntityAdded(Entity& entity)
{
    cellPoints.Add(entity.Get<BoardPosition>().position);
    shouldPlaySpreadingSound = true;
}

void SpreadableVisualSystem::EntityRemoved(Entity& entity)
{
    cellPoints.Remove(entity.Get<BoardPosition>().position);
}

void SpreadableVisualSystem::Step(float dt)
{
    if (Entities().empty())
        return;

    for (const Ref<Material>& rippling : {material, highlightMaterial})
    {
        // Set before the time advances, and in every step with spreadables, whether or not the
        // cells changed.
        rippling->SetFloat("_WaveTime", waveTime);
        rippling->SetMatrix("_World2Board", boardScale->WorldToLocal());
    }
    waveTime += scrollSpeed * dt;
    if (!cellPoints.TakeChange())
        return;

    // The exchange stands first, so the request is used up in the first frame too. Otherwise the
    // pieces a level starts with would be heard at the next change. A removal makes no request and
    // stays silent.
    if (std::exchange(shouldPlaySpreadingSound, false) && !isFirstFrame)
        spreadingSound->Play();
    JoinUp(Entities(), cellPoints);
    isFirstFrame = false;
}

void SpreadableVisualEditorSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, Spreadable, Renderable>();
}

void SpreadableVisualEditorSystem::EntityAdded(Entity& entity)
{
    cellPoints.Add(entity.Get<BoardPosition>().position);
}

void SpreadableVisualEditorSystem::EntityRemoved(Entity& entity)
{
    cellPoints.Remove(entity.Get<BoardPosition>().position);
}

void SpreadableVisualEditorSystem::Update(float)
{
    if (cellPoints.TakeChange())
        JoinUp(entities, cellPoints);
}

} // namespace fizzmere::board_view
