#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Camera;
class Fiber;
} // namespace fizzmere

namespace fizzmere::ui {

class UICamera;
class UITextureQuad;
class UIView;
class UIViewManager;

/// Hosts one shown view, with a camera that sees only the layer's number and, usually, a quad that darkens what lies
/// below. It fits the view to the screen, runs its show and close, and hands it back to the manager.
class UIViewLayer : public Component
{
public:
    enum class AnimationState
    {
        None,
        AnimatingIn,
        AnimatingOut,
    };

    void Initialize(UIViewManager& manager, const Weak<UIView>& hostedView, int layerNumber);

    const Weak<UIView>& View() const { return view; }
    const Weak<Camera>& ViewCamera() const { return camera; }
    const Weak<UICamera>& GetUICamera() const { return inputCamera; }
    AnimationState GetAnimationState() const { return animationState; }

    /// The engine layer of everything in the view, and the depth of its camera.
    int CameraLayer() const { return cameraLayer; }
    void ChangeLayer(int layerNumber);

    void ShowView();

    /// The two halves of a show without animation, around a fade.
    void DoPreFade();
    void DoPostFade();

    void CloseInstantly();
    void PrepareOverlay(const UIView& overlay);
    void AdjustViewAndCamSize();

    /// Lays out a view that waits, switched off, as a layer would lay it out for its showing on this screen, and
    /// fills what its layout changed but its labels, so that its showing need not.
    static void PrepareAhead(UIView& waiting);

    void ToggleBackFill(bool on);
    Routine FadeBackfill(float alphaTarget);

protected:
    void OnDestroyed() override;

private:
    void CreateCamera();
    void CreateBackfill();
    void Adopt(const UIView& shown);
    void OnScreenChanged();
    void OnViewClosed();

    Routine Show();
    Routine Close();
    void AnnounceAppearing();
    void AnnounceDisappearing();
    void Release();

    Weak<UIViewManager> viewManager;
    Weak<UIView> view;
    Weak<Camera> camera;
    Weak<UICamera> inputCamera;
    Weak<UITextureQuad> backfillQuad;
    Ref<Fiber> fiber;
    int cameraLayer = 0;
    AnimationState animationState = AnimationState::None;
    bool isReleased = false;

    /// A close waits until everybody has heard of the show, so that they hear of the two in order.
    bool isShowAnnounced = false;
    bool isClosePending = false;
};

} // namespace fizzmere::ui
