/*
 * Shows one fake rewarded video and reports it: the start always, the completion only if the
 * controller's result says that the video was shown.
 */
#include "ads/mediation/EditorRewardedVideoProvider.h"

#include "ads/mediation/EditorRewardedVideoViewController.h"
#include "ads/mediation/EditorViewControllerFactory.h"

namespace fizzmere::ads::mediation {

EditorRewardedVideoProvider::EditorRewardedVideoProvider(Ref<IViewControllerFactory> viewControllerFactory)
    : viewControllerFactory(std::move(viewControllerFactory))
{}

Routine EditorRewardedVideoProvider::ShowVideo(AdGroupContext /*context*/, Started videoStarted,
                                               Completed videoCompleted)
{
    rewardedVideoViewController = viewControllerFactory->CreateRewardedVideoViewController();
    const Ref<IRewardedVideoViewController> controller = rewardedVideoViewController;
    controller->ShowView();
    if (videoStarted)
        videoStarted({"EditorAds"});
    // This waits for the view to close, not for the three seconds to pass, so the result is final
    // when it is read.
    while (controller->IsVideoPlaying())
        co_yield NextFrame;
    const ShowRewardedVideoResult result = controller->GetRewardedVideoResult();
    // Closing after one second ends here, and so does a showing whose view could not be made.
    if (!result.DidShow)
        co_return;
    if (videoCompleted)
        videoCompleted(
            {!result.WasAborted, result.WasForceClosed ? std::string(FORCE_CLOSE_REASON) : std::string(), "EditorAds"});
}

} // namespace fizzmere::ads::mediation
