#include "board/boosters/AnimatedBoosterLogic.h"

#include "board/ecs/Entity.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Hittable.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberHelper.h"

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
    // The mask over the board fades meanwhile.
    popupAnimation->Owner()->SetActive(false);
    co_yield FiberHelper::Wait(0.5f);

    popupAnimation->Owner()->SetActive(true);
    popupAnimation->Play();
    popSound->Play();
    if (started)
        started();
    while (popupAnimation->IsPlaying())
        co_yield NextFrame;
    boardSound->Play();
}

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
