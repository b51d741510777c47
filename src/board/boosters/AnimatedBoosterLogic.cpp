/*
 * Supplies what aimed boosters share: the test for a piece that can be picked, the pop-up
 * sequence, and the loan of a figure to the board. The sequence runs as a routine over many
 * frames, using the banner and sounds that the base class holds.
 */
#include "board/boosters/AnimatedBoosterLogic.h"

#include "board/ecs/Entity.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Hittable.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/text/UILabel.h"

namespace fizzmere::board {

void AnimatedBoosterLogic::Describe(TypeBuilder<AnimatedBoosterLogic>& type)
{
    type.Name("AnimatedBoosterLogic")
        .Base<BoosterLogic>()
        .Field("popupAnimation", &AnimatedBoosterLogic::popupAnimation);
}

bool AnimatedBoosterLogic::SelectionPredicate(const Entity& entity) const
{
    return entity.Has<CellElement>() && entity.Has<Hittable>();
}

bool AnimatedBoosterLogic::IsOnBoard(const Hittable& target)
{
    return !target.GetEntity().IsRemoved();
}

Routine AnimatedBoosterLogic::PopUp(std::function<void()> started)
{
    // The mask over the board fades meanwhile, and the banner's glyphs are drawn a character a frame, so that the frame
    // that shows it draws none.
    popupAnimation->Owner()->SetActive(false);
    const Weak<ui::UILabel> banner = BannerLabel();
    const std::string title = banner ? banner->Text() : std::string();
    std::size_t drawn = 0;
    std::size_t characters = 1;
    // `characters` starts at 1 so that the first pass draws, and then takes the count that the
    // banner returns. With a count of 3, the calls pass 1, 2 and 3 and then stop, while the wait
    // runs on to its half second. The banner is tested each frame, as it may go meanwhile.
    for (float wait = 0.5f; wait > 0; wait -= Time::DeltaTime())
    {
        co_yield NextFrame;
        if (banner && drawn < characters)
            characters = banner->DrawAheadOf(title, ++drawn);
    }

    popupAnimation->Owner()->SetActive(true);
    popupAnimation->Play();
    popSound->Play();
    if (started)
        started();
    while (popupAnimation->IsPlaying())
        co_yield NextFrame;
    boardSound->Play();
}

// The clean-up holds both objects weakly. If this booster's object is gone by then, the figure has
// no home to return to and is destroyed, or it would stay under the board's root.
Fiber::OnExit AnimatedBoosterLogic::LendToBoard(const Weak<SceneObject>& figure, const Context& context) const
{
    figure->SetParent(context.boardRoot);
    return {[figure, home = Owner()] {
        if (figure && home)
            figure->SetParent(home);
        else if (figure)
            figure->Destroy();
    }};
}

} // namespace fizzmere::board
