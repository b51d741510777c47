/*
 * Scores the groups of pieces that can be tapped and taps the best one until a game ends. A choice
 * reads the world afresh: the tappable pieces and the open goals are gathered, their values are
 * summed by match group, and the highest or lowest sum wins. Play alternates such a choice with
 * Settle, because groups and goals can be read reliably only once the board rests.
 */
#include "tests/support/SimplePlayer.h"

#include "board/rules/CollectSystems.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Hittable.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/Power.h"
#include "core/Error.h"

#include <algorithm>
#include <map>

namespace fizzmere::board {

namespace {

constexpr int MaxStepsToSettle = 120 * 60;

constexpr int SmallestMerge = 5;

// Counted once for a group, not for each piece. A plain group of 4 gets 0 and one of 5 gets 15; a
// power piece gets 10 alone and 60 when it is grouped with others.
int BonusOfGroup(const Entity& piece)
{
    const int size = piece.Get<Matchable>().GroupSize();
    if (piece.Has<Power>())
        return size > 1 ? 60 : 10;
    return size >= SmallestMerge ? 3 * size : 0;
}

bool HasCollectableAbove(const Cell& start)
{
    for (const Cell* cell = &start; cell; cell = cell->GetNeighborCell({0, 1}))
    {
        if (cell->FindInElements<Collectable>())
            return true;
    }
    return false;
}

} // namespace

std::vector<Point> SimplePlayer::PossibleTaps() const
{
    std::vector<Point> taps;
    for (const Ref<Entity>& piece : TappablePieces())
        taps.push_back(piece->Get<BoardPosition>().position);
    return taps;
}

std::optional<Point> SimplePlayer::ChooseTap() const
{
    const std::vector<Choice> choices = Choices();
    // Among equal values the first wins, and the choices come in the order of their group numbers,
    // so a tie falls to the lowest group and games repeat.
    return choices.empty() ? std::nullopt : std::optional(std::ranges::max(choices, {}, &Choice::value).tap);
}

std::optional<Point> SimplePlayer::ChooseWorstTap() const
{
    const std::vector<Choice> choices = Choices();
    return choices.empty() ? std::nullopt : std::optional(std::ranges::min(choices, {}, &Choice::value).tap);
}

std::vector<SimplePlayer::Choice> SimplePlayer::Choices() const
{
    const std::vector<const CollectGoal*> openGoals = OpenGoals();
    std::map<int, Choice> byGroup;
    for (const Ref<Entity>& piece : TappablePieces())
    {
        const Choice first{piece->Get<BoardPosition>().position, BonusOfGroup(*piece)};
        // The first piece of a group sets the tap and the bonus; try_emplace leaves both alone for
        // later pieces, which just add their own value. Three plain pieces worth 1 each make 0 + 1
        // + 1 + 1 = 3.
        byGroup.try_emplace(piece->Get<Matchable>().MatchGroup(), first).first->second.value +=
            ValueOfClearing(*piece, openGoals);
    }

    std::vector<Choice> choices;
    for (const auto& [group, choice] : byGroup)
        choices.push_back(choice);
    return choices;
}

void SimplePlayer::Settle()
{
    for (int steps = 0, quiet = 0; quiet < QuietSteps; ++steps, ++stepsTaken)
    {
        // The limit of 120 * 60 steps holds for one call, while stepsTaken runs on across calls.
        if (steps == MaxStepsToSettle)
            throw Error(ErrorKind::Timeout, "The board does not come to rest");
        simulation->Step(StepSeconds);
        if (stepped)
            stepped();
        // One running step starts the count again, so the quiet steps must follow each other
        // without a break.
        quiet = simulation->IsRunning() ? 0 : quiet + 1;
    }
}

int SimplePlayer::Play(int moves)
{
    Settle();
    int made = 0;
    for (; made < moves && !simulation->IsGoalComplete(); ++made)
    {
        const std::optional<Point> tap = ChooseTap();
        if (!tap)
            break;
        simulation->Hit(*tap);
        Settle();
    }
    return made;
}

EntityList SimplePlayer::TappablePieces() const
{
    EntityList pieces;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        if (!entity->IsRemoved() && entity->Has<Clickable>() && entity->IsComponentEnabled<Matchable>() &&
            entity->Get<Matchable>().GroupSize() >= entity->Get<Matchable>().minToTriggerAttack)
            pieces.push_back(entity);
    }
    return pieces;
}

std::vector<const CollectGoal*> SimplePlayer::OpenGoals() const
{
    std::vector<const CollectGoal*> open;
    for (const Ref<Entity>& entity : simulation->GetWorld().GetSystem<CollectSlotAssignSystem>()->Goals())
    {
        if (const auto& goal = entity->Get<CollectGoal>(); !goal.IsComplete())
            open.push_back(&goal);
    }
    return open;
}

bool SimplePlayer::IsWanted(const Entity& piece, std::span<const CollectGoal* const> openGoals)
{
    // A spawner counts as the piece that it would give, not as itself, so tapping beside one is
    // worth more while its product is a goal.
    const auto* dispenser = piece.GetComponent<HittableSpawner>();
    const std::string& id = dispenser ? dispenser->pieceToSpawn.id : piece.Get<Identifiable>().id;
    return std::ranges::any_of(openGoals, [&](const CollectGoal* goal) { return goal->Match(id, ColorOf(piece)); });
}

// Adds up what lies in the piece's own cell and in the cells beside it. With no collectable above,
// one wanted element in the cell and one neighbor that is reached and holds a wanted element, the
// value is 1 + 4 + 8 = 13.
int SimplePlayer::ValueOfClearing(const Entity& piece, std::span<const CollectGoal* const> openGoals)
{
    const Cell& cell = *piece.Get<CellElement>().GetCell();
    int value = HasCollectableAbove(cell) ? 6 : 1;
    for (const Ref<CellElement>& element : cell.Elements())
        value += IsWanted(element->GetEntity(), openGoals) ? 4 : 0;

    for (const Entity* neighbor : cell.Neighbors())
    {
        const auto& next = neighbor->Get<Cell>();
        const auto isReached = [&](const Ref<CellElement>& element) {
            const Entity& other = element->GetEntity();
            return other.IsComponentEnabled<Hittable>() && other.Get<Hittable>().CanBeHitByHitType(HitType::Neighbor) &&
                   !HaveDifferentColors(piece, other);
        };
        const auto isWanted = [&](const Ref<CellElement>& element) {
            return IsWanted(element->GetEntity(), openGoals);
        };
        if (std::ranges::any_of(next.Elements(), isReached))
            value += std::ranges::any_of(next.Elements(), isWanted) ? 8 : 2;
    }
    return value;
}

} // namespace fizzmere::board
