/*
 * Holds the parts that boosters have in common: the banner's label, the search for pieces to hit,
 * and a message shown for a while. The label is reached through the instantiator's banner, and
 * both may be missing, so the code that uses it has to allow for an empty one.
 */
#include "board/boosters/BoosterLogic.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Hittable.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/effects/EffectPool.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"

#include <algorithm>

namespace fizzmere::board {

void BoosterResolveBanner::Describe(TypeBuilder<BoosterResolveBanner>& type)
{
    type.Name("BoosterResolveBanner").Base<Component>().Field("bannerLabel", &BoosterResolveBanner::bannerLabel);
}

void BoosterLogic::Describe(TypeBuilder<BoosterLogic>& type)
{
    type.Name("BoosterLogic")
        .Base<Component>()
        .Field("popSound", &BoosterLogic::popSound)
        .Field("boardSound", &BoosterLogic::boardSound)
        .Field("bannerInstantiator", &BoosterLogic::bannerInstantiator);
}

void BoosterLogic::SetLabel(const player_state::InventoryItem& boosterId) const
{
    // Without a banner the booster's title is not even looked up.
    if (const Weak<ui::UILabel> label = BannerLabel())
        label->SetText(L::Get(player_state::InventoryManager::Instance()->GetMetaData(boosterId)->title));
}

Weak<ui::UILabel> BoosterLogic::BannerLabel() const
{
    const auto banner = bannerInstantiator ? bannerInstantiator->GetInstance<BoosterResolveBanner>() : nullptr;
    if (!banner)
        return {};
    return banner->bannerLabel;
}

// Goes through the cells in the world's order, and through each cell's elements in theirs, so the
// result has that order too.
std::vector<Ref<Hittable>> BoosterLogic::FindHittables(const LevelSimulation& simulation,
                                                       const std::function<bool(Point)>& acceptsCell)
{
    std::vector<Ref<Hittable>> found;
    for (const Ref<Entity>& cell : simulation.GetWorld().Entities())
    {
        // Entities that are not cells are dropped first, so that only cells are asked for a
        // position.
        if (!cell->Has<Cell>() || !acceptsCell(cell->Get<BoardPosition>().position))
            continue;

        // Starts afresh for each cell.
        bool hasTakenOneFromBelow = false;
        for (const Ref<CellElement>& element : cell->Get<Cell>().Elements())
        {
            const Entity& piece = element->GetEntity();
            const Ref<Hittable> hittable = piece.GetComponent<Hittable>();
            // An element that several cells list is taken once.
            if (!hittable || !piece.Has<CellLayer>() || std::ranges::count(found, hittable) > 0)
                continue;
            // From the Pieces layer up, everything is taken and the flag is left alone. Below it,
            // the exchange gives false only the first time. A cell with two elements below and one
            // piece thus yields the first of the two and the piece.
            if (piece.Get<CellLayer>().Layer() >= CellLayer::Pieces || !std::exchange(hasTakenOneFromBelow, true))
                found.push_back(hittable);
        }
    }
    return found;
}

// The message is taken by value, so that the routine owns it even if its body runs after the
// caller's string has gone. Whoever waits for this goes on two seconds after the effect appears.
Routine BoosterLogic::Announce(std::string message)
{
    constexpr float readingSeconds = 2;
    board_view::EffectPool::Instance()->SpawnEffect("GameMessage", {}, Owner()->Layer(), {Any(std::move(message))});
    co_yield FiberHelper::Wait(readingSeconds);
}

} // namespace fizzmere::board
