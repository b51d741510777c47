/*
 * Each Bind here draws a component's current state onto scene objects, and all but the cell
 * aligner hand that drawing step to Follow, so it runs at once and again at each change event. The
 * aligner places its element a single time. The teleport visual also runs a clock, which Bind sets
 * from the teleport's place among those of its world and Update advances each frame.
 */
#include "board_view/systems/visuals/StateVisuals.h"

#include "board/ecs/World.h"
#include "board/rules/components/BoardPosition.h"
#include "board_view/systems/CameraSystem.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

namespace {

/// From the right.
EntityList TeleportsOf(const World& world)
{
    EntityList teleports;
    std::ranges::copy_if(world.Entities(), std::back_inserter(teleports), &Entity::Has<Teleport>);
    // Descending by x, so teleports at x 1, 5 and 3 come out as 5, 3, 1. Being stable, the sort
    // leaves teleports in one column in the world's order, and each of them computes the same
    // list.
    std::ranges::stable_sort(teleports, std::greater(),
                             [](const Ref<Entity>& teleport) { return teleport->Get<BoardPosition>().position.x; });
    return teleports;
}

} // namespace

void VisualMatchable::Bind(Matchable& matchable)
{
    const auto show = [this, &matchable] {
        // The first match wins, so entries must run from the largest minimum to the smallest. With
        // minimums 5, 3 and 0, a group of 4 shows the second. If no entry is reached, all pivots
        // are hidden.
        const auto reached = std::ranges::find_if(
            amountPivot, [&](const AmountPivot& entry) { return matchable.GroupSize() >= entry.minimumAmount; });
        for (auto entry = amountPivot.begin(); entry != amountPivot.end(); ++entry)
            entry->pivot->SetActive(entry == reached);
    };
    Follow(show, matchable.GroupSizeChanged);
}

void VisualHealth::Bind(Health& health)
{
    const auto show = [this, &health] {
        // Points count from 1 and pivots from 0. With three pivots and 2 hit points, the first two
        // show, or just the second if showOnePivot is set. At 0 hit points none shows.
        for (int point = 1; point <= std::ssize(pivots); ++point)
            pivots[point - 1]->SetActive(showOnePivot ? point == health.Hitpoints() : point <= health.Hitpoints());
    };
    Follow(show, health.HealthChanged);
}

float VisualRotatable::AngleOf(const Rotatable& rotatable)
{
    return rotatable.Direction() == Rotatable::DirectionType::Vertical ? 90 : 0;
}

void VisualRotatable::Bind(Rotatable& rotatable)
{
    Follow([this, &rotatable] { pivot->SetLocalEulerAngles({0, 0, AngleOf(rotatable)}); }, rotatable.DirectionChanged);
}

void VisualCellElementAligner::Bind(CellElement& element)
{
    const auto* layer = element.GetEntity().GetComponent<CellLayer>();
    if (!layer || !element.GetCell())
        return;

    std::vector<Ref<CellElement>> peers = element.GetCell()->Elements();
    std::erase_if(peers, [&](const Ref<CellElement>& peer) { return !IsOnLayer(peer->GetEntity(), layer->Layer()); });
    const auto place = static_cast<float>(std::ranges::find(peers, &element, &Ref<CellElement>::Get) - peers.begin());
    // Centre of the element's slot, measured from the middle of the area. With a width of 300 and
    // three peers the offsets are -100, 0 and 100; a lone element gets 0.
    const float x = area->Size().x * ((place + 0.5f) / static_cast<float>(peers.size()) - 0.5f);
    alignArea->Owner()->SetPosition(area->Owner()->TransformPoint({x, 0, 0}));
}

void VisualTeleport::Bind(Teleport& teleport)
{
    Entity& entity = teleport.GetEntity();
    const EntityList teleports = TeleportsOf(entity.GetWorld());
    const auto place = std::ranges::find(teleports, &entity, &Ref<Entity>::Get) - teleports.begin();
    // A later place starts with more time on the clock and so fires sooner. With three teleports
    // and an interval of 4, the clocks start at 0, 4 and 8 and the limit is 12: the leftmost plays
    // after about 4 seconds, the middle one after 8, the rightmost after 12.
    time = arrowEffectsInterval * static_cast<float>(place);
    timeInterval = arrowEffectsInterval * static_cast<float>(teleports.size());

    // In the piece's own space, since the board may be scaled to nothing just now.
    const auto placeExit = [this, &teleport] {
        const Point way = teleport.Target() - teleport.GetEntity().Get<BoardPosition>().position;
        exitPortal->SetLocalPosition({CameraSystem::LogicToVisual(way), 0});
    };
    Follow(placeExit, teleport.TargetChanged);
}

void VisualTeleport::Update()
{
    time += Time::DeltaTime();
    // A released visual has nothing bound and must not play; the time it gathers meanwhile is
    // overwritten by the next Bind.
    if (bound.empty() || time <= timeInterval)
        return;

    time = 0;
    for (const Weak<ParticleEmitter>& arrows : arrowEffects)
        arrows->Play();
}

} // namespace fizzmere::board_view
