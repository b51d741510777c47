/*
 * Presents the fake video's view and counts it down. A fiber asks the player for the remaining
 * time each frame and passes it to the view; when the time is over, the player's event replaces
 * the result with a successful one. The exit button ends the loop and closes the view, whatever
 * the result is by then.
 */
#include "ads/mediation/EditorRewardedVideoViewController.h"

#include "ads/mediation/AssetModel.h"
#include "ads/mediation/EditorRewardedVideoPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads::mediation {

EditorRewardedVideoViewController::EditorRewardedVideoViewController(Ref<ui::IViewPresentation> viewPresentation,
                                                                     Ref<IAssetModel> assetModel,
                                                                     Ref<runtime::IVelmoraDateTime> velmoraDateTime)
    : viewPresentation(std::move(viewPresentation)),
      assetModel(std::move(assetModel)),
      velmoraDateTime(std::move(velmoraDateTime)),
      countdownFiber(New<Fiber>()),
      rewardedVideoResult(New<EnumeratorResult<ShowRewardedVideoResult>>())
{}

void EditorRewardedVideoViewController::ShowView()
{
    rewardedVideoView = assetModel->CreateEditorRewardedVideoView();
    // The flag stays false on a fresh controller, so a caller that polls IsVideoPlaying goes
    // straight on to the result.
    if (!rewardedVideoView)
        return;
    viewPresentation->ShowView(rewardedVideoView->View());

    // Resets the result before the player can raise VideoEnded, so that success comes only from
    // this showing.
    SetResult(false);
    editorRewardedVideoPlayer = New<EditorRewardedVideoPlayer>(velmoraDateTime);
    editorRewardedVideoPlayer->VideoEnded.Subscribe(this, [this] { SetResult(true); });
    rewardedVideoView->ExitButtonClicked.Subscribe(this, &EditorRewardedVideoViewController::CloseView);

    isVideoPlaying = true;
    countdownFiber->Start(SetTimerCr());
}

void EditorRewardedVideoViewController::SetResult(bool didShow)
{
    rewardedVideoResult =
        New<EnumeratorResult<ShowRewardedVideoResult>>(ShowRewardedVideoResult{didShow, false, false});
}

void EditorRewardedVideoViewController::CloseView()
{
    isVideoPlaying = false;
    if (rewardedVideoView)
        viewPresentation->CloseAndDestroyView(rewardedVideoView->View());
}

Routine EditorRewardedVideoViewController::SetTimerCr()
{
    while (isVideoPlaying)
    {
        const float seconds = editorRewardedVideoPlayer->GetRemainingSeconds();
        // Checked again because VideoEnded handlers may have run during the call above.
        if (isVideoPlaying && rewardedVideoView)
            rewardedVideoView->SetTimerInSeconds(seconds);
        co_yield NextFrame;
    }
}

} // namespace fizzmere::ads::mediation
