/*
 * Shows a survey's reward and ends when the player has closed the view.
 */
#include "game/boot/providers/SurveyManagerProvider.h"

#include "popups/rewards/SurveyRewardView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

Routine SurveyManagerProvider::ShowRewards(std::optional<liveops::surveys::SurveyRewardData> reward)
{
    // The optional is tested first, since reading items from an empty one is undefined.
    if (!reward || reward->items.empty())
        co_return;
    const auto shown = ui::UIViewManager::Instance()->ShowView<popups::SurveyRewardView>({Any(*reward)});
    co_yield shown->WaitForClose();
}

} // namespace fizzmere::game
