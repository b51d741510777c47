#include "popups/level/LevelObjectiveView.h"

#include "board/session/LevelSession.h"
#include "board_view/goals/CollectGoalPreview.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"

namespace fizzmere::popups {

namespace {

constexpr float SecondsShown = 5;

} // namespace

void LevelObjectiveView::Describe(TypeBuilder<LevelObjectiveView>& type)
{
    type.Name("LevelObjectiveView")
        .Base<UIView>()
        .Field("collectGoalPreview", &LevelObjectiveView::collectGoalPreview)
        .Method("DismissClicked", &LevelObjectiveView::DismissClicked);
}

void LevelObjectiveView::ViewWillAppear()
{
    secondsLeft = SecondsShown;
    const auto session = Parameter(0).Get<Ref<board::LevelSession>>();
    collectGoalPreview->Initialize(*session->LevelAsset(), session->Level().GetLevelDifficulty());
    // TODO(ads): where the placement "LevelObjective" meets its requirements, offer a freebie for a video or coins.
}

void LevelObjectiveView::Update()
{
    secondsLeft -= Time::DeltaTime();
    if (secondsLeft <= 0 && !IsClosing())
        Close(Result::NoFreebieObtained);
}

} // namespace fizzmere::popups
