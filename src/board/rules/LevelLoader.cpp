/*
 * Builds a level in steps that lean on each other: CreateElements makes the entities and gathers
 * the cells, PutElementsIntoCells joins the two, and the rest checks the board, sets up spawning
 * and goals, and colours what is still random. Data that a check refuses ends in Fail, which
 * throws and leaves a half-filled world for the caller to clear. Creating pieces and choosing
 * colours can draw random numbers, so changing the order of the steps can change the board that a
 * seed gives.
 */
#include "board/rules/LevelLoader.h"

#include "board/ecs/EntityPrefab.h"
#include "board/ecs/EntitySerializer.h"
#include "board/ecs/World.h"
#include "board/rules/CellNeighborSystem.h"
#include "board/rules/PieceFactory.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/SpawnerSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Teleport.h"
#include "core/Error.h"
#include "core/json/JsonText.h"

#include <algorithm>
#include <unordered_map>

namespace fizzmere::board {

namespace {

/// Far beyond any real board, and small enough for every sum of coordinates to be exact.
constexpr int MaxExtent = 100;

// Both bounds are included: (100, -100) passes and (101, 0) does not.
bool IsWithinExtent(Point point)
{
    return std::min(point.x, point.y) >= -MaxExtent && std::max(point.x, point.y) <= MaxExtent;
}

/// The T that pieces of this type will have, or null when their template has none.
template <class T>
const T* SpawnedComponent(EntityPrefab& prefab, const Spawner::SpawnType& spawn)
{
    const T* standard = prefab.GetLogicComponent<T>();
    // The level's own data wins over the template, but only for a component that the template has
    // too.
    const T* changed = spawn.deserializedEntity ? spawn.deserializedEntity->GetComponent<T>() : nullptr;
    return standard && changed ? changed : standard;
}

// Needs the links that RefreshNeighbors makes. From A, the path A, B, A gives true, and A, B,
// nothing gives false.
bool FallsForEver(const Cell& start)
{
    // No two cells lead into the same one, so a walk that never ends comes back to its start.
    const Cell* cell = start.Downstream();
    while (cell && cell != &start)
        cell = cell->Downstream();
    return cell != nullptr;
}

} // namespace

void LevelLoader::Load(level::LevelDifficulty difficulty)
{
    CreateElements();
    PutElementsIntoCells();
    const Ref<TopCellSpawnerSystem> topCells = world.GetSystem<TopCellSpawnerSystem>();
    if (!topCells)
        return;

    CheckCells();
    // Fills the default spawner, whose types FindSpawnColors reads below, so it has to come first.
    SetSpawnTypes(*topCells);
    CreateGoals(difficulty);
    ReplaceRandomColors(FindSpawnColors(topCells->DefaultSpawn()));
}

void LevelLoader::CreateElements()
{
    for (const level::Level::Element& element : level.elements)
    {
        // The origin is only a placeholder: the real position comes with the element's data. An id
        // that yields no piece is skipped, not refused.
        const Ref<Entity> entity = pieces.CreatePiece(element.id, {0, 0});
        if (!entity)
            continue;
        if (const Ref<JsonMap> values = ParseData(element.id, element.json))
            EntitySerializer::ReadEntity(*entity, *values, EntitySerializer::MissingComponents::Ignore);
        // Has to come before PutElementsIntoCells, which loops over the whole size of each
        // element. The limit keeps that to 100 by 100 cells.
        CheckExtent(*entity);
        // The piece was created at the origin, so what is drawn must be moved once the data has
        // set the position.
        PieceFactory::AlignVisualPosition(*entity);
        if (entity->Has<Cell>() && entity->Has<BoardPosition>())
            cells.push_back(entity);
    }
}

void LevelLoader::PutElementsIntoCells()
{
    std::unordered_map<Point, Cell*> cellAt;
    // When two cells share a position, the first one listed gets the elements.
    for (const Ref<Entity>& cell : cells)
        cellAt.try_emplace(cell->Get<BoardPosition>().position, &cell->Get<Cell>());

    for (const Ref<Entity>& entity : world.Entities())
    {
        auto* element = entity->GetComponent<CellElement>();
        const auto* place = entity->GetComponent<BoardPosition>();
        if (!element || !place || !cellAt.contains(place->position))
            continue;
        element->SetCell(cellAt[place->position]);

        // The cells are not linked yet, so a large element has reached only the first of its own.
        for (int x = 0; x < element->size.x; ++x)
        {
            // Column 0 starts at 1 because SetCell has dealt with the element's own cell. A 2 by 2
            // element at (3, 4) is added here to (3, 5), (4, 4) and (4, 5); places without a cell
            // are passed over.
            for (int y = x == 0 ? 1 : 0; y < element->size.y; ++y)
            {
                if (const auto covered = cellAt.find(place->position + Point(x, y)); covered != cellAt.end())
                    covered->second->AddElement(*element);
            }
        }
    }
}

void LevelLoader::SetSpawnTypes(TopCellSpawnerSystem& topCells)
{
    // The system outlives a level, so the types of the one before must go.
    topCells.ClearSpawnTypes();
    for (const level::Level::SpawnType& spawn : level.IterateSpawnTypes())
    {
        // Comes before the data is turned into an entity, so that bad text is reported with the
        // level's name.
        CheckJson(spawn.type.id, spawn.type.data);
        const Ref<Entity> values = spawn.type.GetDeserializedEntity();
        topCells.AddSpawnType({spawn.type, spawn.weight, spawn.boardMax, spawn.maxPerTurn, spawn.behaviour,
                               values ? ColorOf(*values) : std::nullopt, values},
                              spawn.disabledLocations);
    }
    CheckSpawner(topCells.DefaultSpawn(), CellLayer::Pieces);
}

void LevelLoader::CreateGoals(level::LevelDifficulty difficulty)
{
    // There is a slot for each goal listed, also for one that is skipped below.
    for (std::size_t i = 0; i < level.collectGoals.size(); ++i)
        world.CreateEntity()->AddComponent<CollectSlot>();

    for (int order = 0; order < std::ssize(level.collectGoals); ++order)
    {
        const level::Level::CollectGoal& wanted = level.collectGoals[order];
        // A skipped goal leaves a gap in the order: if the second of three cannot be created, the
        // others keep 0 and 2. The prefab lookup below goes unchecked and relies on this test.
        if (!pieces.CanCreate(wanted.type.id))
            continue;
        CheckJson(wanted.type.id, wanted.type.data);

        const Ref<Entity> entity = world.CreateEntity();
        if (pieces.Database().FindPrefab(wanted.type.id)->HasComponent<Colorable>())
            entity->AddComponent<Colorable>();
        entity->AddComponent<Identifiable>().id = wanted.type.id;
        entity->DeserializeComponentsFromJson(wanted.type.data);

        auto& goal = entity->AddComponent<CollectGoal>();
        goal.SetGoal(wanted.GetGoal(difficulty));
        goal.order = order;
        goal.goalType = wanted.type;
    }
}

LevelLoader::Palettes LevelLoader::FindSpawnColors(const Spawner& spawner)
{
    Palettes palettes;
    for (const Spawner::SpawnType& spawn : spawner.spawnTypes)
    {
        // The sample stays among the world's entities until the next step, and draws a colour like any other piece.
        // The board that a seed gives depends on that.
        const Ref<Entity> sample = pieces.CreatePiece(spawn.type.id, {0, 0});
        if (!sample)
            continue;
        if (spawn.deserializedEntity)
            sample->Clone(*spawn.deserializedEntity);
        sample->Remove();

        const ColorType color = ColorOf(*sample).value_or(ColorType::Random);
        // Each colour is listed once per id: red, red and blue give red and blue. An entry is made
        // only together with its first colour, so a palette that exists is never empty and can be
        // picked from without a test.
        if (color != ColorType::Random && std::ranges::count(palettes[spawn.type.id], color) == 0)
            palettes[spawn.type.id].push_back(color);
    }
    return palettes;
}

void LevelLoader::ReplaceRandomColors(const Palettes& palettes)
{
    const Ref<RandomSystem> random = world.GetSystem<RandomSystem>();
    for (const Ref<Entity>& entity : world.Entities())
    {
        // A piece without a colour also differs from Random and is passed over, so Colorable is
        // certain to exist below. Goals keep Random.
        if (ColorOf(*entity) != ColorType::Random || !entity->Has<Identifiable>() || entity->Has<CollectGoal>())
            continue;
        // The piece's own id comes first, then the wafer's palette, and only then a colour that
        // the level may not spawn.
        auto palette = palettes.find(entity->Get<Identifiable>().id);
        if (palette == palettes.end())
            palette = palettes.find(PieceId::Wafer);
        entity->Get<Colorable>().SetColor(palette != palettes.end()
                                              ? random->Pick(palette->second)
                                              : static_cast<ColorType>(random->Range(0, Colorable::RealColorCount)));
    }
}

void LevelLoader::CheckJson(const std::string& id, const std::string& json) const
{
    // The result is dropped: what counts is that bad text throws here, and that good text is
    // already parsed when it is needed again.
    ParseData(id, json);
}

Ref<JsonMap> LevelLoader::ParseData(const std::string& id, const std::string& json) const
{
    if (json.empty())
        return nullptr;
    // Known texts are found by the text alone; the id serves only the error message. Text that
    // fails is never stored, because Fail throws first.
    if (parsed)
        if (Ref<JsonMap> known = parsed->Find(json))
            return known;
    Ref<JsonMap> values = ParseJsonMap(json);
    if (!values)
        Fail(fmt::format("the data of a \"{}\" is no JSON object", id));
    if (parsed)
        parsed->Add(json, values);
    return values;
}

void LevelLoader::CheckExtent(const Entity& entity) const
{
    const auto* place = entity.GetComponent<BoardPosition>();
    const auto* element = entity.GetComponent<CellElement>();
    if ((place && !IsWithinExtent(place->position)) || (element && !IsWithinExtent(element->size)))
        Fail(fmt::format("a \"{}\" reaches far outside the board", entity.Get<Identifiable>().id));
}

void LevelLoader::CheckCells() const
{
    if (cells.empty())
        Fail("it has no cells");

    for (const Ref<Entity>& cell : cells)
    {
        if (cell->Has<Spawner>() && cell->Has<CellLayer>())
            CheckSpawner(cell->Get<Spawner>(), cell->Get<CellLayer>().Layer());
    }

    if (std::ranges::none_of(world.Entities(), &Entity::Has<Teleport>))
        return;
    // The cells have no links yet at this point of loading, and the walk in FallsForEver follows
    // them.
    CellNeighborSystem::RefreshNeighbors(cells);
    for (const Ref<Entity>& entity : cells)
    {
        const auto& cell = entity->Get<Cell>();
        if (cell.FindInElements<Teleport>() && FallsForEver(cell))
            Fail(fmt::format("the teleport at {} leads round in a circle", cell.Position().ToString()));
    }
}

void LevelLoader::CheckSpawner(const Spawner& spawner, int layer) const
{
    for (const Spawner::SpawnType& spawn : spawner.spawnTypes)
    {
        EntityPrefab* prefab = pieces.Database().FindPrefab(spawn.type.id);
        if (!prefab)
            continue;
        const auto* pieceLayer = SpawnedComponent<CellLayer>(*prefab, spawn);
        const auto* health = SpawnedComponent<Health>(*prefab, spawn);
        // A spawner fills its layer whenever that is empty. A piece that lies on another layer, or
        // in no cell, would leave it empty and be followed by the next.
        const bool fillsCell = prefab->HasComponent<CellElement>() && pieceLayer && pieceLayer->Layer() == layer;
        // A piece must also last. If the template gives 2 hit points but the level's data gives 0,
        // the data counts: the piece would die at once and the level is refused.
        const bool stays = !prefab->HasComponent<AutoAttacker>() && !(health && health->IsDead());
        if (!fillsCell || !stays)
            Fail(fmt::format("\"{}\" would spawn without end", spawn.type.id));
    }
}

void LevelLoader::Fail(const std::string& problem) const
{
    throw Error(ErrorKind::Format, fmt::format("Level \"{}\" is malformed: {}", level.name, problem));
}

} // namespace fizzmere::board
