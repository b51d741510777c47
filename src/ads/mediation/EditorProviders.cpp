/*
 * Plays the development ads from the request to the callbacks. A provider asks the factory for a
 * controller, the controller asks the asset model for a view and presents it, and the provider's
 * routine then waits, frame by frame, until the exit button has cleared the controller's flag. For
 * a rewarded video the controller also runs a countdown that polls a player against the clock; the
 * player's VideoEnded event turns the result into a success, which the provider reads after the
 * close. ShowView must come before the wait, because it sets the flag that the wait depends on.
 */
#include "ads/mediation/EditorProviders.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads::mediation {
namespace {

// View is the interface wanted, not a concrete class. Both failures, a missing template and a
// missing component, come back as an empty handle, which the controllers test before use.
template <class View>
Weak<View> CreateView(const std::string& path)
{
    const auto viewTemplate = Resources::Load<SceneObject>(path);
    if (!viewTemplate)
        return {};
    const Weak<SceneObject> instance = Instantiate(viewTemplate);
    const Weak<View> view = instance->GetComponent<View>();
    if (!view)
        instance->Destroy();
    return view;
}

} // namespace

Weak<IInterstitialView> AssetModel::CreateEditorInterstitialView()
{
    return CreateView<IInterstitialView>("Views/EditorInterstitialView");
}

Weak<IRewardedVideoView> AssetModel::CreateEditorRewardedVideoView()
{
    return CreateView<IRewardedVideoView>("Views/EditorRewardedVideoView");
}

EditorViewControllerFactory::EditorViewControllerFactory(Ref<ui::IViewPresentation> viewPresentation,
                                                         Ref<IAssetModel> assetModel,
                                                         Ref<runtime::IVelmoraDateTime> velmoraDateTime)
    : viewPresentation(std::move(viewPresentation)),
      assetModel(std::move(assetModel)),
      velmoraDateTime(std::move(velmoraDateTime))
{}

Ref<IRewardedVideoViewController> EditorViewControllerFactory::CreateRewardedVideoViewController()
{
    // Each call makes a new controller, so the flag and the result of one showing do not carry
    // over into the next.
    return New<EditorRewardedVideoViewController>(viewPresentation, assetModel, velmoraDateTime);
}

Ref<IInterstitialViewController> EditorViewControllerFactory::CreateInterstitialViewController()
{
    return New<EditorInterstitialViewController>(viewPresentation, assetModel);
}

EditorInterstitialViewController::EditorInterstitialViewController(Ref<ui::IViewPresentation> viewPresentation,
                                                                   Ref<IAssetModel> assetModel)
    : viewPresentation(std::move(viewPresentation)), assetModel(std::move(assetModel))
{}

void EditorInterstitialViewController::ShowView()
{
    interstitialView = assetModel->CreateEditorInterstitialView();
    // With isShowing still false, WaitForClose ends on its first check, and the provider reports
    // both start and completion although nothing was on screen.
    if (!interstitialView)
        return;
    viewPresentation->ShowView(interstitialView->View());
    interstitialView->ExitButtonClicked.Subscribe(this, &EditorInterstitialViewController::CloseView);
    isShowing = true;
}

Routine EditorInterstitialViewController::WaitForClose()
{
    while (isShowing)
        co_yield NextFrame;
}

void EditorInterstitialViewController::CloseView()
{
    isShowing = false;
    if (interstitialView)
        viewPresentation->CloseAndDestroyView(interstitialView->View());
}

// Members are initialized in the order of their declaration, so dateTime and defaultAdDuration are
// ready when the end time is computed. The "this->" is needed because the parameter of the same
// name has already been moved from.
EditorRewardedVideoPlayer::EditorRewardedVideoPlayer(Ref<runtime::IVelmoraDateTime> dateTime)
    : dateTime(std::move(dateTime)), videoStartTime(this->dateTime->UtcNow().AddSeconds(defaultAdDuration))
{}

// For a video made at 12:00:00 the end is 12:00:03. At 12:00:01 this returns 2; at exactly
// 12:00:03 it returns 0 without raising the event, since the comparison is strict; from then on it
// returns 0 and raises VideoEnded on each call.
float EditorRewardedVideoPlayer::GetRemainingSeconds()
{
    const DateTime now = dateTime->UtcNow();
    if (now > videoStartTime)
    {
        VideoEnded.Raise();
        return 0;
    }
    const auto left = static_cast<float>((videoStartTime - now).TotalSeconds());
    // The upper bound matters when the clock is set back: ten seconds before the start, 13 seconds
    // would be left, and 3 is returned.
    return left < 0 ? 0 : std::min(left, defaultAdDuration);
}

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
    if (!rewardedVideoView)
        return;
    viewPresentation->ShowView(rewardedVideoView->View());

    // The result starts as not shown, so closing the view after two seconds leaves DidShow false.
    SetResult(false);
    editorRewardedVideoPlayer = New<EditorRewardedVideoPlayer>(velmoraDateTime);
    editorRewardedVideoPlayer->VideoEnded.Subscribe(this, [this] { SetResult(true); });
    rewardedVideoView->ExitButtonClicked.Subscribe(this, &EditorRewardedVideoViewController::CloseView);

    // Set before the fiber starts, because SetTimerCr leaves its loop when it finds the flag
    // false.
    isVideoPlaying = true;
    countdownFiber->Start(SetTimerCr());
}

// Replaces the whole result object. Once the time is over this happens on each countdown step,
// with an equal value, until the view is closed.
void EditorRewardedVideoViewController::SetResult(bool didShow)
{
    rewardedVideoResult =
        New<EnumeratorResult<ShowRewardedVideoResult>>(ShowRewardedVideoResult{didShow, false, false});
}

// The only place that ends the playing state: the view stays up after the countdown reaches 0
// until the player clicks the exit button.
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
        // Handlers of VideoEnded run inside GetRemainingSeconds, so the flag and the view are
        // checked again after that call.
        if (isVideoPlaying && rewardedVideoView)
            rewardedVideoView->SetTimerInSeconds(seconds);
        co_yield NextFrame;
    }
}

EditorInterstitialProvider::EditorInterstitialProvider(Ref<IViewControllerFactory> viewControllerFactory)
    : viewControllerFactory(std::move(viewControllerFactory))
{}

Routine EditorInterstitialProvider::ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted)
{
    const Ref<IInterstitialViewController> controller = viewControllerFactory->CreateInterstitialViewController();
    controller->ShowView();
    if (interstitialStarted)
        interstitialStarted({"EditorAd"});
    co_yield controller->WaitForClose();
    if (interstitialCompleted)
        interstitialCompleted({false, "EditorAd"});
}

EditorRewardedVideoProvider::EditorRewardedVideoProvider(Ref<IViewControllerFactory> viewControllerFactory)
    : viewControllerFactory(std::move(viewControllerFactory))
{}

Routine EditorRewardedVideoProvider::ShowVideo(AdGroupContext /*context*/, Started videoStarted,
                                               Completed videoCompleted)
{
    rewardedVideoViewController = viewControllerFactory->CreateRewardedVideoViewController();
    // The routine keeps its own reference, so it goes on watching this showing's controller even
    // if another ShowVideo replaces the member.
    const Ref<IRewardedVideoViewController> controller = rewardedVideoViewController;
    controller->ShowView();
    if (videoStarted)
        videoStarted({"EditorAds"});
    while (controller->IsVideoPlaying())
        co_yield NextFrame;
    const ShowRewardedVideoResult result = controller->GetRewardedVideoResult();
    if (!result.DidShow)
        co_return;
    // A watched video has the result {true, false, false}, which gives a first value of true and
    // an empty reason.
    if (videoCompleted)
        videoCompleted(
            {!result.WasAborted, result.WasForceClosed ? std::string(FORCE_CLOSE_REASON) : std::string(), "EditorAds"});
}

} // namespace fizzmere::ads::mediation
