#include "ads/rules/EditorAdViews.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::ads {

void EditorInterstitialView::Describe(TypeBuilder<EditorInterstitialView>& type)
{
    type.Name("EditorInterstitialView")
        .Base<UIView>()
        .Method("ExitButtonPressed", &EditorInterstitialView::ExitButtonPressed);
}

void EditorRewardedVideoView::Describe(TypeBuilder<EditorRewardedVideoView>& type)
{
    type.Name("EditorRewardedVideoView")
        .Base<UIView>()
        .Field("timerPivot", &EditorRewardedVideoView::timerPivot)
        .Field("timeLabel", &EditorRewardedVideoView::timeLabel)
        .Method("ExitButtonPressed", &EditorRewardedVideoView::ExitButtonPressed);
}

void EditorRewardedVideoView::ViewLoad(const ui::ViewParameters& parameters)
{
    UIView::ViewLoad(parameters);
    // Shows the timer again on each load, since a finished countdown leaves it hidden.
    if (timerPivot)
        timerPivot->SetActive(true);
}

void EditorRewardedVideoView::SetTimerInSeconds(float seconds)
{
    if (seconds <= 0)
    {
        if (timerPivot)
            timerPivot->SetActive(false);
        return;
    }
    // Rounds to a whole number: 3.5 shows "4", 2.5 shows "2", and 0.4 shows "0" with the timer
    // still visible.
    if (timeLabel)
        timeLabel->SetText(fmt::format("{:.0f}", seconds));
}

void RegisterEditorAdViewTypes(TypeModule& module)
{
    module.Add<EditorInterstitialView>();
    module.Add<EditorRewardedVideoView>();
}

} // namespace fizzmere::ads
