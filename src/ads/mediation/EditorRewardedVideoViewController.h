/*
 * Declares a controller interface and its development implementation, which a caller polls instead
 * of waiting on: IsVideoPlaying returns a flag, and GetRewardedVideoResult copies the outcome out
 * of a result holder. The holder is dereferenced without a check, so it has to exist before that
 * getter is called.
 */
#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

// Shows the development video's view with its countdown, and tells whether the video was watched to its end.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::ui {
class IViewPresentation;
}

namespace fizzmere::ads::mediation {

class EditorRewardedVideoPlayer;
class IAssetModel;
class IRewardedVideoView;

// The flags start false, so a default value says that nothing was shown, aborted or force-closed.
struct ShowRewardedVideoResult
{
    bool DidShow = false;
    bool WasAborted = false;
    bool WasForceClosed = false;
};

class IRewardedVideoViewController : public virtual Object
{
public:
    virtual bool IsVideoPlaying() const = 0;
    virtual void ShowView() = 0;
    virtual ShowRewardedVideoResult GetRewardedVideoResult() const = 0;
};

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
    // Held weakly, unlike the presentation and the asset model, so the controller does not keep
    // the view alive and must expect it to be gone.
    Weak<IRewardedVideoView> rewardedVideoView;
    Ref<EditorRewardedVideoPlayer> editorRewardedVideoPlayer;
    Ref<Fiber> countdownFiber;
    Ref<EnumeratorResult<ShowRewardedVideoResult>> rewardedVideoResult;
    bool isVideoPlaying = false;
};

} // namespace fizzmere::ads::mediation
