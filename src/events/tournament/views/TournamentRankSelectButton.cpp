/*
 * Shows whether a rank tab is selected through a tint and the position of its pivot. Init and
 * SetSelected both end in ReflectState, which applies the tint at once and starts a slide on the
 * button's own fiber. OnUpdate then moves that slide forward, one step per call.
 */
#include "events/tournament/views/TournamentRankSelectButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "events/tournament/views/RankLook.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::events {

namespace {

constexpr Color SelectedTint{1, 1, 1, 1};
constexpr Color DeselectedTint{0.9f, 0.9f, 0.9f, 1};

} // namespace

// A Manual fiber is stepped by its owner, here in OnUpdate; without those steps the pivot would
// stay where it is.
TournamentRankSelectButton::TournamentRankSelectButton() : fiber(New<Fiber>(FiberBucket::Manual)) {}

void TournamentRankSelectButton::Init(TournamentRank value)
{
    rank = value;
    if (rankIcon)
        rankIcon->SetSpriteName(RankLook::IconSprite(rank));
    ReflectState();
}

void TournamentRankSelectButton::SetSelected(bool value)
{
    selected = value;
    ReflectState();
}

void TournamentRankSelectButton::ReflectState()
{
    // The base goes first, so the tints below are set after anything it does to the sprites.
    AnimatedButton::ReflectState();
    const Color tint = selected ? SelectedTint : DeselectedTint;
    for (const Weak<ui::UISprite>& sprite : {background, rankIcon})
        if (sprite)
            sprite->SetColor(tint);

    const Weak<SceneObject>& target = selected ? selectedPosition : deselectedPosition;
    // A tab without a pivot or target still changes its tint, but does not slide.
    if (!pivot || !target)
        return;
    // Starting from the pivot's present position avoids a jump when the selection flips halfway
    // through a slide. The curve sets both the easing and the length.
    fiber->Start(FiberAnimation::MoveLocalTransform(pivot, pivot->LocalPosition(), target->LocalPosition(),
                                                    movementCurve, movementCurve.Duration()));
}

void TournamentRankSelectButton::OnUpdate()
{
    fiber->Step();
}

void TournamentRankSelectButton::Describe(TypeBuilder<TournamentRankSelectButton>& type)
{
    type.Name("TournamentRankSelectButton")
        .Base<popups::AnimatedButton>()
        .Field("rankIcon", &TournamentRankSelectButton::rankIcon)
        .Field("background", &TournamentRankSelectButton::background)
        .Field("pivot", &TournamentRankSelectButton::pivot)
        .Field("selectedPosition", &TournamentRankSelectButton::selectedPosition)
        .Field("deselectedPosition", &TournamentRankSelectButton::deselectedPosition)
        .Field("movementCurve", &TournamentRankSelectButton::movementCurve)
        .Field("selected", &TournamentRankSelectButton::selected);
}

} // namespace fizzmere::events
