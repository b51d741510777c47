/*
 * Hosts one view on screen, with a camera, an input camera and, if the view wants it, a backfill
 * quad. Initialize builds these and fits them to the screen; ShowView, or DoPreFade and later
 * DoPostFade, then announces the view. When the view raises OnClosed, the layer runs the closing
 * animation, and Release hands view and layer back to the manager. One fiber carries the
 * animations, while isShowAnnounced, isClosePending and isReleased keep the announcements in order
 * when a receiver closes the view in the middle of one.
 */
#include "ui/views/UIViewLayer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewLayerAnimation.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIFiberAnimations.h"
#include "ui/widgets/UIMath.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <fmt/format.h>

namespace fizzmere::ui {

namespace {

constexpr float BackfillFadeSeconds = 0.3f;
// The camera stands at depth 0 among its widgets, so it has to see as far behind itself as ahead.
constexpr float DepthRange = 300;

/// The part of the screen that belongs to a view, and the safe part of that, in pixels.
struct Zone
{
    Rect whole;
    Rect safe;
};

Zone ZoneOf(const UIView& view, float bottomZoneHeight)
{
    const Vector2 screen = Screen::Size();
    const Rect safe = SafeArea::GetSafeArea();
    // Pixels count from the bottom. On a height of 2000 with a safe area from 100 to 1900, a
    // bottom zone of 200 puts the split at 300: a bottom view gets 0 to 300, safe from 100, and
    // other views get 300 to 2000, safe up to 1900.
    const float split = bottomZoneHeight > 0 ? bottomZoneHeight + safe.y : 0;
    if (view.useBottomViewZone)
        return {{0, 0, screen.x, split}, {safe.x, safe.y, safe.width, split - safe.y}};
    return {{0, split, screen.x, screen.y - split}, Rect::FromMinMax({safe.x, std::max(safe.y, split)}, safe.Max())};
}

} // namespace

void UIViewLayer::Initialize(UIViewManager& manager, const Weak<UIView>& hostedView, int layerNumber)
{
    viewManager = manager;
    view = hostedView;
    fiber = New<Fiber>();
    manager.OnScreenChanged.Subscribe(this, &UIViewLayer::OnScreenChanged);
    manager.OnScreenOrientationChanged.Subscribe(this, &UIViewLayer::OnScreenChanged);

    // The order matters: AdjustViewAndCamSize needs the camera and the quad, and ChangeLayer
    // reaches what already hangs below this object. A Close with a result from before the
    // subscription is caught in AnnounceAppearing.
    CreateCamera();
    if (view->ShowBackfillQuad())
        CreateBackfill();
    Adopt(*view);
    AdjustViewAndCamSize();
    ChangeLayer(layerNumber);
    view->OnClosed.Subscribe(this, &UIViewLayer::OnViewClosed);
}

void UIViewLayer::ChangeLayer(int layerNumber)
{
    // With the overlays that stand in this layer.
    cameraLayer = std::min(layerNumber, SceneObject::LayerCount - 1);
    Owner()->SetName(fmt::format("ViewLayer {}", cameraLayer));
    Owner()->SetLayerRecursively(cameraLayer);

    // Numbers past the last layer share that layer, and then only the depth tells them apart.
    camera->cullingMask = inputCamera->eventReceiverMask = LayerMask{1} << cameraLayer;
    camera->depth = static_cast<float>(layerNumber);
    UICamera::SortCamerasByDepth();
}

void UIViewLayer::ShowView()
{
    fiber->Start(FiberHelper::RunParallel(Show(), FadeBackfill(viewManager->BackQuadAlpha())));
}

void UIViewLayer::DoPreFade()
{
    // Announcing comes second, since it may start the closing on this same fiber.
    fiber->Start(FadeBackfill(viewManager->BackQuadAlpha()));
    AnnounceAppearing();
}

void UIViewLayer::DoPostFade()
{
    // A view closed in the meantime is released or animating out, and must not hear that it has
    // appeared.
    if (!isReleased && animationState == AnimationState::None)
        view->Owner()->BroadcastMessage("ViewDidAppear");
}

void UIViewLayer::CloseInstantly()
{
    if (isReleased)
        return;
    view->OnClosed.UnsubscribeAll(this);
    fiber->Terminate();
    // A view already animating out has been sent its ViewWillDisappear.
    if (animationState != AnimationState::AnimatingOut)
        AnnounceDisappearing();
    Release();
}

void UIViewLayer::PrepareOverlay(const UIView& overlay)
{
    Adopt(overlay);
    overlay.GetElement()->SetSizeAndDoLayout(view->GetElementSize());
    overlay.Owner()->SetLayerRecursively(cameraLayer);
}

namespace {

/// Where a view stands: its zone of the screen, the part of that which it uses, and the size that fits that part.
struct Placement
{
    Zone zone;
    Rect used;
    Vector2 size;
    bool hasRoom = false;
};

Placement PlacementOf(UIView& view, float bottomZoneHeight)
{
    const Zone zone = ZoneOf(view, bottomZoneHeight);
    Rect used = view.ignoreSafeArea ? zone.whole : zone.safe;
    if (view.ignoreVerticalSafeArea)
        used = Rect::FromMinMax({used.x, zone.whole.y}, used.Max());
    // AdjustViewAndCamSize divides by the used height, so a part without any ends here, such as a
    // bottom view's while the bottom zone has a height of 0.
    if (used.width <= 0 || used.height <= 0)
        return {zone, used, {}, false};
    return {zone, used, view.CalculateViewSizeForScreen(used.Size()), true};
}

void LayOut(UIView& view, const Placement& placement)
{
    // A view shown again on the screen that it was laid out for keeps the meshes of the widgets that kept their size.
    const UIView::ScreenFit fit{placement.zone.whole, placement.zone.safe, placement.size};
    const Weak<UIElement> element = view.GetElement();
    // The remembered fit alone is not enough: PrepareOverlay resizes a view without updating
    // laidOutFor.
    const bool isLaidOut = view.laidOutFor == fit && UIMath::IsSame(element->Size(), placement.size);
    for (const Weak<UISafeAreaElement>& safeArea : view.Owner()->GetComponentsInChildren<UISafeAreaElement>())
        safeArea->SetScreenAndSafeAreaRects(placement.zone.whole, placement.zone.safe);
    element->SetSizeAndDoLayout(placement.size, isLaidOut ? UIElement::Refill::Resized : UIElement::Refill::All);
    view.laidOutFor = fit;
}

} // namespace

void UIViewLayer::AdjustViewAndCamSize()
{
    const Placement placement = PlacementOf(*view, viewManager->BottomViewZoneHeight());
    const Zone& zone = placement.zone;
    const Vector2 screen = Screen::Size();
    camera->viewport = {0, zone.whole.y / screen.y, 1, zone.whole.height / screen.y};
    if (!placement.hasRoom)
        return;

    // If 1800 used pixels show 900 units, a pixel is 0.5 units, and a zone of 2000 pixels needs an
    // orthographicSize of 500. With the used part at 200 to 2000, its centre is 100 pixels above
    // the zone's, so the camera goes 50 units down to show the view there.
    const float unitsPerPixel = placement.size.y / placement.used.height;
    if (backfillQuad)
        backfillQuad->SetSize(zone.whole.Size() * unitsPerPixel * 1.1f);
    camera->orthographicSize = zone.whole.height * unitsPerPixel / 2;
    camera->Owner()->SetLocalPosition({(zone.whole.Center() - placement.used.Center()) * unitsPerPixel, 0});
    LayOut(*view, placement);
}

// Lays out a view that has not been shown yet, so that its show finds laidOutFor already matching
// and refills only what was resized. It uses nothing of a layer, which is why it looks the manager
// up.
void UIViewLayer::PrepareAhead(UIView& waiting)
{
    const Weak<UIViewManager>& manager = UIViewManager::Instance();
    if (!manager)
        return;
    if (const Placement placement = PlacementOf(waiting, manager->BottomViewZoneHeight()); placement.hasRoom)
        LayOut(waiting, placement);
    UIWidget::UpdateGeometryAhead(*waiting.Owner());
}

void UIViewLayer::ToggleBackFill(bool on)
{
    if (backfillQuad)
        backfillQuad->Owner()->SetActive(on);
}

Routine UIViewLayer::FadeBackfill(float alphaTarget)
{
    // Starts from the present alpha, so a fade cut short goes on from where it stood.
    if (backfillQuad)
        co_yield UIFiberAnimations::FadeAlpha(backfillQuad, backfillQuad->Alpha(), alphaTarget, BackfillFadeSeconds);
}

void UIViewLayer::OnDestroyed()
{
    // The routines use this layer's members and must not outlive it.
    Fiber::TerminateIfAble(fiber);
}

void UIViewLayer::CreateCamera()
{
    const Color& background = view->backgroundColor;
    // All four channels count, so opaque black clears too, while a colour of all zeros leaves the
    // views below visible.
    const bool clears = glm::length(Vector4(background.r, background.g, background.b, background.a)) >= 1e-5f;
    camera = SceneObject::Create("ViewCamera", Owner())->AddComponent<Camera>();
    camera->clearMode = clears ? ClearMode::SolidColor : ClearMode::Nothing;
    camera->backgroundColor = background;
    camera->nearClipPlane = -DepthRange;
    camera->farClipPlane = DepthRange;

    // The first finger arrives as the mouse.
    inputCamera = camera->Owner()->AddComponent<UICamera>();
    inputCamera->useTouch = false;
    inputCamera->blockOtherCameras = view->blockOtherViews;
}

void UIViewLayer::CreateBackfill()
{
    const auto material = New<Material>();
    material->SetRenderQueue(0);

    const Weak<SceneObject> object = SceneObject::Create("[BackFillQuad]", Owner());
    object->AddComponent<UIElement>();
    backfillQuad = object->AddComponent<UITextureQuad>();
    backfillQuad->SetMaterial(material);
    backfillQuad->SetColor({0, 0, 0, 0});
}

void UIViewLayer::Adopt(const UIView& shown)
{
    // An earlier close may have left the view shrunk or off the screen.
    const Weak<SceneObject>& root = shown.Owner();
    root->SetParent(Owner(), Keep::Local);
    root->SetLocalPosition({});
    root->SetLocalScale(Vector3(1));
    root->SetActive(true);
}

void UIViewLayer::OnScreenChanged()
{
    if (isReleased)
        return;
    AdjustViewAndCamSize();
    view->Owner()->SendMessage("ScreenSizeChanged");
}

void UIViewLayer::OnViewClosed()
{
    // A close during the opening announcements waits. AnnounceAppearing calls this again once
    // isShowAnnounced is set, so ViewWillAppear has gone out in full before ViewWillDisappear.
    isClosePending = !isShowAnnounced;
    if (isClosePending)
        return;
    view->OnClosed.UnsubscribeAll(this);
    fiber->Start(FiberHelper::RunParallel(Close(), FadeBackfill(0)));
}

Routine UIViewLayer::Show()
{
    animationState = AnimationState::AnimatingIn;
    AnnounceAppearing();
    const Ref<UIViewLayerAnimation> animation = view->GetViewLayerAnimation();
    co_yield animation ? FiberHelper::RunParallel(animation->AnimateIn(view), view->AnimateIn())
                       : FiberHelper::RunParallel(view->AnimateIn());

    animationState = AnimationState::None;
    view->Owner()->BroadcastMessage("ViewDidAppear");
}

Routine UIViewLayer::Close()
{
    AnnounceDisappearing();
    // A receiver may have called CloseInstantly, which has already released the view.
    if (isReleased)
        co_return;
    const Ref<UIViewLayerAnimation> animation = view->GetViewLayerAnimation();
    co_yield animation ? FiberHelper::RunParallel(view->AnimateOut(), animation->AnimateOut(view))
                       : FiberHelper::RunParallel(view->AnimateOut());
    Release();
}

void UIViewLayer::AnnounceAppearing()
{
    // ViewLoad runs before this layer listens to OnClosed, so a Close from there shows only in the
    // view's own state.
    isClosePending |= view->IsClosing();
    view->Owner()->BroadcastMessage("ViewWillAppear");
    viewManager->ViewWillAppear.Raise(*view);
    if (!view->ignoreFocus)
        UIView::TellFocus(*view->Owner(), "ViewGotFocus");
    isShowAnnounced = true;
    if (isClosePending && !isReleased)
        OnViewClosed();
}

void UIViewLayer::AnnounceDisappearing()
{
    // Set before the messages, so that a CloseInstantly from a receiver does not announce the same
    // again.
    animationState = AnimationState::AnimatingOut;
    view->Owner()->BroadcastMessage("ViewWillDisappear");
    viewManager->ViewWillDisappear.Raise(*view);
    if (!view->ignoreFocus)
        UIView::TellFocus(*view->Owner(), "ViewLostFocus");
}

void UIViewLayer::Release()
{
    // The flag goes up before the messages, so a receiver that closes the view once more changes
    // nothing. The view is handed back before the layer that holds it.
    if (std::exchange(isReleased, true))
        return;
    view->Owner()->BroadcastMessage("ViewDidDisappear");
    viewManager->ViewDidDisappear.Raise(*view);
    viewManager->ReleaseView(*view);
    viewManager->ReleaseLayer(*this);
    animationState = AnimationState::None;
}

} // namespace fizzmere::ui
