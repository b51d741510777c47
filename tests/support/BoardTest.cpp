#include "tests/support/BoardTest.h"

#include "board/rules/CollectSystems.h"
#include "board/rules/ScoreSystem.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Identifiable.h"
#include "core/Error.h"
#include "engine/resources/Resources.h"

namespace fizzmere::board {

namespace {

std::string WordFor(const Cell& cell)
{
    std::string word;
    for (const Ref<CellElement>& element : cell.Elements())
    {
        const Entity& piece = element->GetEntity();
        word += word.empty() ? "" : "+";
        if (HasPieceId(piece, PieceId::Wafer))
            word += "rgbypv?"[static_cast<int>(*ColorOf(piece))];
        else
            word += piece.Get<Identifiable>().id;
    }
    return word.empty() ? "_" : word;
}

} // namespace

BoardTest::BoardTest() : database(Resources::Require<EntityPrefabDatabase>("Board/Pieces"))
{
    level->name = "Test";
    simulation->Initialize(database, false);
    simulation->Scoring().PointsScored.Subscribe([this](Point, int scored, bool) { points += scored; });
}

void BoardTest::TearDown()
{
    simulation->Destroy();
    EngineTest::TearDown();
}

void BoardTest::Load(std::vector<std::string> rows, std::map<std::string, EntityType> legend, int seed)
{
    level->elements = level::LevelLayout{std::move(rows), std::move(legend)}.ToElements();
    points = 0;
    simulation->LoadLevel(*level, level::LevelDifficulty::Normal, seed, 0);
    player.Settle();
}

void BoardTest::StepBoard(int steps)
{
    for (int step = 0; step < steps; ++step)
        simulation->Step(SimplePlayer::StepSeconds);
}

void BoardTest::Tap(Point cell)
{
    simulation->Hit(cell);
    player.Settle();
}

std::vector<std::string> BoardTest::Rows() const
{
    std::map<int, std::map<int, std::string>, std::greater<>> words;
    std::set<int> columns;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (const auto* cell = entity->GetComponent<Cell>(); cell && !cell->isDuplicate)
        {
            words[cell->Position().y][cell->Position().x] = WordFor(*cell);
            columns.insert(cell->Position().x);
        }
    }

    std::vector<std::string> rows;
    for (const auto& [y, row] : words)
    {
        std::string& text = rows.emplace_back();
        for (const int x : columns)
            text += (text.empty() ? "" : " ") + (row.contains(x) ? row.at(x) : ".");
    }
    return rows;
}

Entity& BoardTest::PieceAt(Point cell) const
{
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (const auto* found = entity->GetComponent<Cell>(); found && found->Position() == cell)
            return At(found->Elements(), 0)->GetEntity();
    }
    throw Error("There is no cell at " + cell.ToString());
}

EntityList BoardTest::Pieces(std::string_view id) const
{
    EntityList pieces = simulation->GetWorld().Entities();
    std::erase_if(pieces,
                  [id](const Ref<Entity>& piece) { return !piece->Has<CellElement>() || !HasPieceId(*piece, id); });
    return pieces;
}

CollectGoal& BoardTest::Goal(int order) const
{
    return At(simulation->GetWorld().GetSystem<CollectSlotAssignSystem>()->Goals(), order)->Get<CollectGoal>();
}

} // namespace fizzmere::board
