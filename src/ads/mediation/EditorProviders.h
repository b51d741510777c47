/*
 * Declares the chain behind the development ads: providers implement the contracts of the ad
 * rules, a factory gives them one controller per showing, and the controllers join a view from the
 * asset model with the view presentation. The providers depend on interfaces only, so the factory,
 * the controllers and the views can each be replaced. Control runs down the chain through
 * ShowView; the end comes back through ExitButtonClicked, which clears a flag in the controller
 * that the provider's routine waits on. The rewarded video adds a player that measures time and a
 * result that tells whether the time was over before the close.
 */
#pragma once

#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "core/object/Event.h"
#include "foundation/fibers/EnumeratorResult.h"

// Providers that show a plain view of the game in place of an ad, for development without the ad network: the
// interstitial stays until its exit button, the video counts as watched once three seconds have passed.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::ui {
class IViewPresentation;
class UIView;
} // namespace fizzmere::ui

namespace fizzmere::ads::mediation {

// Separates the exit event from the screen object: controllers subscribe to the event and hand
// View() to the presentation, both to show it and to close it.
class IInterstitialView : public virtual Object
{
public:
    Event<> ExitButtonClicked;

    virtual Weak<ui::UIView> View() = 0;
};

class IRewardedVideoView : public virtual Object
{
public:
    Event<> ExitButtonClicked;

    /// 0 or less hides the timer.
    virtual void SetTimerInSeconds(float seconds) = 0;
    virtual Weak<ui::UIView> View() = 0;
};

/// Makes the fake ad views from the templates "Views/EditorInterstitialView" and "Views/EditorRewardedVideoView".
class IAssetModel : public virtual Object
{
public:
    /// None when the template is missing or its root is no such view.
    virtual Weak<IInterstitialView> CreateEditorInterstitialView() = 0;
    virtual Weak<IRewardedVideoView> CreateEditorRewardedVideoView() = 0;
};

class AssetModel final : public IAssetModel
{
public:
    Weak<IInterstitialView> CreateEditorInterstitialView() override;
    Weak<IRewardedVideoView> CreateEditorRewardedVideoView() override;
};

// The outcome of one rewarded video, read after the view has closed. DidShow decides whether the
// completion is reported at all; the other two only shape what is reported.
struct ShowRewardedVideoResult
{
    bool DidShow = false;
    bool WasAborted = false;
    bool WasForceClosed = false;
};

// Call ShowView first: WaitForClose waits only while a view is showing and otherwise ends at once.
class IInterstitialViewController : public virtual Object
{
public:
    virtual void ShowView() = 0;
    virtual Routine WaitForClose() = 0;
};

// Unlike the interstitial's controller this one has no routine to wait on; the caller polls
// IsVideoPlaying each frame and reads the result once it is false.
class IRewardedVideoViewController : public virtual Object
{
public:
    virtual bool IsVideoPlaying() const = 0;
    virtual void ShowView() = 0;
    virtual ShowRewardedVideoResult GetRewardedVideoResult() const = 0;
};

// Lets the providers start a showing without knowing the presentation, the asset model or the
// clock that the controllers need.
class IViewControllerFactory : public virtual Object
{
public:
    virtual Ref<IRewardedVideoViewController> CreateRewardedVideoViewController() = 0;
    virtual Ref<IInterstitialViewController> CreateInterstitialViewController() = 0;
};

class EditorViewControllerFactory final : public IViewControllerFactory
{
public:
    EditorViewControllerFactory(Ref<ui::IViewPresentation> viewPresentation, Ref<IAssetModel> assetModel,
                                Ref<runtime::IVelmoraDateTime> velmoraDateTime);

    Ref<IRewardedVideoViewController> CreateRewardedVideoViewController() override;
    Ref<IInterstitialViewController> CreateInterstitialViewController() override;

private:
    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IAssetModel> assetModel;
    Ref<runtime::IVelmoraDateTime> velmoraDateTime;
};

class EditorInterstitialViewController final : public IInterstitialViewController
{
public:
    EditorInterstitialViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IAssetModel> assetModel);

    void ShowView() override;
    Routine WaitForClose() override;

private:
    void CloseView();

    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IAssetModel> assetModel;
    Weak<IInterstitialView> interstitialView;
    // Stays false when no view could be made, which keeps WaitForClose from waiting forever.
    bool isShowing = false;
};

/// Plays a simulated video of three seconds on the given clock.
class EditorRewardedVideoPlayer final : public Object
{
public:
    explicit EditorRewardedVideoPlayer(Ref<runtime::IVelmoraDateTime> dateTime);

    Event<> VideoEnded;

    /// Between 0 and 3; raises VideoEnded, each time, once the time is over.
    float GetRemainingSeconds();

private:
    Ref<runtime::IVelmoraDateTime> dateTime;
    // Must stay declared before videoStartTime, whose initializer adds this duration to the
    // current time.
    float defaultAdDuration = 3;
    /// When the video ends.
    DateTime videoStartTime;
};

// Runs two things side by side after ShowView: the countdown fiber, which updates the timer and
// detects the end of the video, and the wait for the exit button. The end of the video changes
// only the result; the button alone clears isVideoPlaying.
class EditorRewardedVideoViewController final : public IRewardedVideoViewController
{
public:
    EditorRewardedVideoViewController(Ref<ui::IViewPresentation> viewPresentation, Ref<IAssetModel> assetModel,
                                      Ref<runtime::IVelmoraDateTime> velmoraDateTime);

    bool IsVideoPlaying() const override { return isVideoPlaying; }
    void ShowView() override;
    ShowRewardedVideoResult GetRewardedVideoResult() const override { return rewardedVideoResult->value; }

private:
    void SetResult(bool didShow);
    void CloseView();
    Routine SetTimerCr();

    Ref<ui::IViewPresentation> viewPresentation;
    Ref<IAssetModel> assetModel;
    Ref<runtime::IVelmoraDateTime> velmoraDateTime;
    // Weak, so it is tested before each use after the showing has begun; the view can go away on
    // its own.
    Weak<IRewardedVideoView> rewardedVideoView;
    Ref<EditorRewardedVideoPlayer> editorRewardedVideoPlayer;
    Ref<Fiber> countdownFiber;
    // Created in the constructor, so GetRewardedVideoResult has an object to read even when
    // ShowView found no view and set no result.
    Ref<EnumeratorResult<ShowRewardedVideoResult>> rewardedVideoResult;
    // Means that the view is open, not that time is left: it remains true after the three seconds
    // until the exit button is clicked.
    bool isVideoPlaying = false;
};

class EditorInterstitialProvider final : public IInterstitialProvider
{
public:
    explicit EditorInterstitialProvider(Ref<IViewControllerFactory> viewControllerFactory);

    // Public, so that other code can switch the availability reported below; ShowInterstitial does
    // not look at it.
    bool isInterstitialAvailable = true;

    bool IsInterstitialAvailable() const override { return isInterstitialAvailable; }
    bool IsRequestingInterstitial() const override { return false; }
    void RequestInterstitial() override {}
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorInterstitial"; }
    bool AreInterstitialsEnabled() const override { return true; }
    Routine ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted) override;

private:
    Ref<IViewControllerFactory> viewControllerFactory;
};

class EditorRewardedVideoProvider final : public IRewardedVideoProvider
{
public:
    // Passed to videoCompleted as the reason when the result has WasForceClosed set; otherwise the
    // reason is an empty string.
    static constexpr std::string_view FORCE_CLOSE_REASON = "xpromo-auto";

    explicit EditorRewardedVideoProvider(Ref<IViewControllerFactory> viewControllerFactory);

    // Changes only what AreVideosEnabled reports; IsVideoAvailable stays true whatever its value.
    bool areVideosEnabled = true;

    bool IsVideoAvailableForContext(const AdGroupContext& /*context*/) const override { return IsVideoAvailable(); }
    bool IsVideoAvailable() const override { return true; }
    bool IsPreparingVideoForContext(const AdGroupContext& /*context*/) const override { return IsPreparingVideo(); }
    bool IsPreparingVideo() const override { return true; }
    void RequestVideo() override {}
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorRewardedVideo"; }
    bool AreVideosEnabled() const override { return areVideosEnabled; }
    /// Ends without `videoCompleted` when the view was closed before the video ended.
    Routine ShowVideo(AdGroupContext context, Started videoStarted, Completed videoCompleted) override;

private:
    Ref<IViewControllerFactory> viewControllerFactory;
    // The controller of the latest ShowVideo; it is kept after the showing until the next call
    // replaces it.
    Ref<IRewardedVideoViewController> rewardedVideoViewController;
};

} // namespace fizzmere::ads::mediation
