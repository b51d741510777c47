/*
 * Keeps the stack of shown views and runs the fades that replace one screen with another. A view
 * from a pool is loaded, announced, given a numbered layer and pushed; releasing its layer takes
 * it off the stack and passes the focus on. Bottom-zone and manually sorted views share the stack,
 * but are passed over when the top view is sought. One fiber runs the switch and another the fade
 * up, while fadingToNewView marks a fading switch whose new view has no layer yet. CreateInstance
 * has to run before Instance gives a manager.
 */
#include "ui/views/UIViewManager.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/OnScreenKeyboard.h"
#include "ui/input/UICamera.h"
#include "ui/views/GannetUIDebugData.h"
#include "ui/views/UIViewLayer.h"

#include <fmt/format.h>

namespace fizzmere::ui {

namespace {

constexpr int BottomZoneLayerNumber = 30;

Weak<UIViewManager> instance;

// Empty both when the component is absent and when its flag is off, so such a view is still
// stacked in the ordinary way.
std::optional<int> ManualLayerOf(const UIView& view)
{
    const auto sorting = view.Owner()->GetComponent<ManualSortingViewComponent>();
    return sorting && sorting->isManuallySorted ? std::optional(sorting->manualSortingLayer) : std::nullopt;
}

/// Whether the view takes part in the order and the focus of the stack.
bool IsOrdinary(const UIView& view)
{
    return !view.useBottomViewZone && !ManualLayerOf(view);
}

// Turns the empty result that GetView allows into an error, for the paths that go on to show the
// view.
Weak<UIView> Required(Weak<UIView> view, const std::string& name)
{
    if (!view)
        throw Error(ErrorKind::NullReference, "There is no template for the view " + name);
    return view;
}

} // namespace

Weak<UIViewManager> UIViewManager::CreateInstance(GannetUiInitializationData data)
{
    if (data.recordDebugData)
        GannetUIDebugData::Init(data.actionQueueSize);
    const Weak<SceneObject> object = SceneObject::Create("_ViewManager");
    object->KeepAcrossScenes();
    instance = object->AddComponent<UIViewManager>();
    instance->settings = std::move(data);
    return instance;
}

const Weak<UIViewManager>& UIViewManager::Instance()
{
    return instance;
}

std::string UIViewManager::Localize(std::string_view key)
{
    return instance && instance->settings.localizationFunction ? instance->settings.localizationFunction(key)
                                                               : std::string(key);
}

void UIViewManager::OnCreated()
{
    switchFiber = New<Fiber>();
    fadeFiber = New<Fiber>();
    pools = ViewPools(SceneObject::Create("_ViewPool", Owner()));
    frontFill.emplace(Owner());
    frontFill->PlaceAbove(LOWEST_LAYER_NUMBER);
    // Must precede FitFrontFill, which divides by this width. The bottom zone is still 0 high, so
    // this equals the available size.
    currentScreenSize = Screen::Size();
    FitFrontFill();
}

void UIViewManager::OnDestroyed()
{
    // Both fibers run routines that use this manager's members, so they end with it.
    switchFiber->Terminate();
    fadeFiber->Terminate();
}

Ref<UIViewState> UIViewManager::ShowView(const Type& type, ViewParameters parameters)
{
    return Present<UIViewState>(Load(type, std::move(parameters)));
}

Weak<UIView> UIViewManager::GetView(const Type& type, ViewParameters parameters)
{
    return Announce(pools.Obtain(type), std::move(parameters));
}

Weak<UIView> UIViewManager::GetView(const std::string& name, ViewParameters parameters)
{
    return Announce(pools.Obtain(name), std::move(parameters));
}

// Overlays and listeners are dealt with while the view is still out of its pool.
void UIViewManager::ReleaseView(UIView& view)
{
    overlays.ReleaseUser(view);
    OnViewWillRelease.Raise(view);
    pools.Release(view);
}

Weak<UIView> UIViewManager::Load(const Type& type, ViewParameters parameters)
{
    return Required(GetView(type, std::move(parameters)), type.Name());
}

Weak<UIView> UIViewManager::Load(const std::string& name, ViewParameters parameters)
{
    return Required(GetView(name, std::move(parameters)), name);
}

// The view takes its parameters before listeners hear of it. An empty view passes through without
// an event.
Weak<UIView> UIViewManager::Announce(Weak<UIView> view, ViewParameters parameters)
{
    if (!view)
        return nullptr;
    view->LoadedFromPool(std::move(parameters));
    OnViewWillAppear.Raise(*view);
    return view;
}

void UIViewManager::Push(const Weak<UIView>& view)
{
    ObtainLayer(view)->ShowView();
    OnViewStackPush.Raise(*view);
}

Weak<UIView> UIViewManager::GetAtIndex(int index) const
{
    return index < StackCount() ? At(layerStack, index)->View() : nullptr;
}

std::vector<std::string> UIViewManager::GetViewNameStack() const
{
    std::vector<std::string> names;
    for (const Weak<UIViewLayer>& layer : layerStack)
        names.push_back(layer->View() ? layer->View()->Name() : "null");
    return names;
}

bool UIViewManager::AnyViewsAnimating() const
{
    return std::ranges::any_of(
        layerStack, [](const auto& layer) { return layer->GetAnimationState() != UIViewLayer::AnimationState::None; });
}

// Searches from the end of the stack. If the last layer holds a bottom-zone view, the ordinary one
// beneath it is the top.
Weak<UIViewLayer> UIViewManager::TopLayer() const
{
    const auto top = std::find_if(layerStack.rbegin(), layerStack.rend(),
                                  [](const auto& layer) { return layer->View() && IsOrdinary(*layer->View()); });
    return top == layerStack.rend() ? nullptr : *top;
}

Weak<UIView> UIViewManager::GetTopLayerView() const
{
    const Weak<UIViewLayer> top = TopLayer();
    return top ? top->View() : nullptr;
}

Weak<UIViewLayer> UIViewManager::GetViewLayer(const UIView& view) const
{
    const auto found = std::ranges::find_if(layerStack, [&](const auto& layer) { return layer->View() == &view; });
    return found == layerStack.end() ? nullptr : *found;
}

Weak<UICamera> UIViewManager::FindCameraFromObjectLayer(int objectLayer) const
{
    const auto found = std::ranges::find(layerStack, objectLayer, &UIViewLayer::CameraLayer);
    return found == layerStack.end() ? nullptr : (*found)->GetUICamera();
}

// Unlike TopLayer, this takes the last layer whatever kind of view it holds.
Weak<UICamera> UIViewManager::FindTopMostCameraWithViews() const
{
    return layerStack.empty() ? nullptr : layerStack.back()->GetUICamera();
}

Weak<UIViewLayer> UIViewManager::ObtainLayer(const Weak<UIView>& view)
{
    GannetUIDebugData::LogAction("Obtain:" + view->Name());
    // Taken before the new layer joins the stack, since the number is derived from the present top
    // and the search may renumber the existing layers.
    const int number = LayerNumberFor(*view);
    const Weak<UIViewLayer> layer = SceneObject::Create("ViewLayer", Owner())->AddComponent<UIViewLayer>();
    layer->Initialize(*this, view, number);

    // Sent before the push, while the view about to be covered is still the top one.
    TellTopView("ViewLostFocus", *view);
    layerStack.push_back(layer);
    lastStackChangeFrame = Time::FrameCount();
    frontFill->PlaceAbove(number);
    return layer;
}

void UIViewManager::ReleaseLayer(UIViewLayer& layer)
{
    UIView& view = *layer.View();
    GannetUIDebugData::LogAction("Release:" + view.Name());
    overlays.ReleaseUser(view);
    // The layer leaves the stack before the focus message below, so that the message reaches the
    // view now on top and not the one that is closing.
    std::erase(layerStack, &layer);
    lastStackChangeFrame = Time::FrameCount();

    // Its number may go to another view before the end of the frame.
    layer.ViewCamera()->Owner()->SetActive(false);
    layer.ToggleBackFill(false);
    layer.Owner()->Destroy();

    TellTopView("ViewGotFocus", view);
    OnViewStackPop.Raise(view);
}

void UIViewManager::MoveLayerToTop(const Weak<UIViewLayer>& layer)
{
    GannetUIDebugData::LogAction("MoveToTop:" + layer->View()->Name());
    const Weak<UIViewLayer> top = TopLayer();
    if (top == layer)
        return;

    // One above the top for now; the sort then closes the gap. With layers 20, 21 and 22, moving
    // the lowest gives it 23, and the three are renumbered 20, 21 and 22 in their new order.
    const int number = top ? top->CameraLayer() + 1 : LOWEST_LAYER_NUMBER;
    if (top)
        TellTopView("ViewLostFocus", *top->View());
    // Told directly, because TellTopView would still find the old top until the layers are sorted.
    UIView::TellFocus(*layer->View()->Owner(), "ViewGotFocus");
    layer->ChangeLayer(number);
    SortAndUpdateCurrentLayers();
    frontFill->PlaceAbove(number);
}

void UIViewManager::MoveViewBelowOtherView(const UIView& view, const UIView& other)
{
    const Weak<UIViewLayer> moved = GetViewLayer(view);
    const auto above = std::ranges::find(layerStack, GetViewLayer(other));
    if (above == layerStack.end() || !moved)
        throw Error("Provided view was not found in layer stack.");

    GannetUIDebugData::LogAction(fmt::format("Shift Layers, from index {}.", above - layerStack.begin()));
    const int number = (*above)->CameraLayer();
    // Opens a gap at the other view's number. With A, B and C on 20, 21 and 22, moving C below B
    // puts B on 22 and C on 23; C then takes 21.
    for (auto layer = above; layer != layerStack.end(); ++layer)
        (*layer)->ChangeLayer((*layer)->CameraLayer() + 1);
    // Has to follow the loop, which may have raised the moved layer as well.
    moved->ChangeLayer(number);
    SortAndUpdateCurrentLayers();
    frontFill->PlaceAbove(layerStack.back()->CameraLayer());
}

void UIViewManager::CloseAll(const std::vector<Weak<UIView>>& viewsToKeep)
{
    GannetUIDebugData::LogAction("CloseAll");
    // Goes through a copy, from the top down, because ReleaseLayer erases from layerStack.
    for (const Weak<UIViewLayer>& layer : std::vector(layerStack.rbegin(), layerStack.rend()))
        if (IsOrdinary(*layer->View()) && std::ranges::find(viewsToKeep, layer->View()) == viewsToKeep.end())
            layer->CloseInstantly();
}

int UIViewManager::LayerNumberFor(const UIView& view)
{
    // A manual number wins over the bottom zone's when a view has both.
    if (!IsOrdinary(view))
        return ManualLayerOf(view).value_or(BottomZoneLayerNumber);
    const Weak<UIViewLayer> top = TopLayer();
    if (!top)
        return LOWEST_LAYER_NUMBER;
    // Closed views leave gaps in the numbers. Renumbering turns 20 and 22 into 20 and 21, so the
    // next view gets 22 instead of 23. The top's number is read again afterwards because of this.
    if (top->CameraLayer() + 1 >= SceneObject::LayerCount - 1)
        SortAndUpdateCurrentLayers();
    return top->CameraLayer() + 1;
}

// Renumbers the stack without gaps from LOWEST_LAYER_NUMBER. The sort is stable, so layers with
// equal numbers keep their order in the stack.
void UIViewManager::SortAndUpdateCurrentLayers()
{
    std::ranges::stable_sort(layerStack, {}, &UIViewLayer::CameraLayer);
    for (int number = LOWEST_LAYER_NUMBER; const Weak<UIViewLayer>& layer : layerStack)
        layer->ChangeLayer(number++);
}

// A cause outside the ordinary stack moves no focus, so nobody is told; nor is a top view that
// ignores focus.
void UIViewManager::TellTopView(std::string_view message, const UIView& cause)
{
    const Weak<UIView> top = GetTopLayerView();
    if (top && !top->ignoreFocus && IsOrdinary(cause))
        UIView::TellFocus(*top->Owner(), message);
}

void UIViewManager::FadeAndSwitchView(const Type& type, ViewParameters parameters)
{
    OnSwitchView.Raise();
    // The routine holds only a pointer to the type and reads it after the fade down, so the Type
    // must live at least that long.
    switchFiber->Start(RunSwitch(Switch::Fade, &type, std::move(parameters)));
}

void UIViewManager::SwitchView(const Type& type, ViewParameters parameters)
{
    OnSwitchView.Raise();
    switchFiber->Start(RunSwitch(Switch::Plain, &type, std::move(parameters)));
}

Routine UIViewManager::RunSwitch(Switch kind, ViewKey key, ViewParameters parameters)
{
    fadingToNewView = kind != Switch::Plain;
    // Clears the flag also when the switch ends before it reaches the new view; otherwise
    // WaitForFadeDown would go on waiting.
    co_yield Fiber::OnExit{[this] { fadingToNewView = false; }};

    // With no view to fade away from, the fill goes opaque at once. A plain switch takes neither
    // branch and closes nothing.
    if (fadingToNewView && layerStack.empty())
        SetFrontFill(1);
    else if (fadingToNewView)
    {
        // A fade up that is still under way would fight over the fill.
        fadeFiber->Terminate();
        co_yield FadeCameraFrontFill(1);
        OnFadedToBlack.Raise();
        CloseAll();
    }

    const auto* type = std::get_if<const Type*>(&key);
    const Weak<UIViewLayer> layer = ObtainLayer(type ? Load(**type, std::move(parameters))
                                                     : Load(std::get<std::string>(key), std::move(parameters)));
    // Releases those in WaitForFadeDown. It also lets the check below tell a further fading
    // switch, which sets the flag again, from this one.
    fadingToNewView = false;

    if (kind == Switch::FadeWithAnimation)
        layer->ShowView();
    else
        layer->DoPreFade();

    // Unless the new view has begun another switch at once.
    if (!fadingToNewView)
        StartFadeUp();
    // ShowView has run the whole show, so no DoPostFade is due.
    if (kind == Switch::FadeWithAnimation)
        co_return;

    co_yield WaitForFadeUp();
    // The layer may have been destroyed during the fade up, which leaves the weak reference empty.
    if (layer)
        layer->DoPostFade();
}

bool UIViewManager::IsFading() const
{
    return fadingToNewView || !fadeFiber->IsTerminated();
}

bool UIViewManager::IsSwitching() const
{
    return !switchFiber->IsTerminated();
}

Routine UIViewManager::WaitForFadeDown()
{
    while (fadingToNewView)
        co_yield NextFrame;
}

Routine UIViewManager::WaitForFadeUp()
{
    while (!fadeFiber->IsTerminated())
        co_yield NextFrame;
}

Routine UIViewManager::WaitForFadeAndSwitch()
{
    while (!switchFiber->IsTerminated())
        co_yield NextFrame;
}

// Changes the alpha only and keeps the fill's colour.
void UIViewManager::SetFrontFill(float alpha)
{
    frontFill->SetColor(FrontFillColor().WithAlpha(alpha), !layerStack.empty());
}

Routine UIViewManager::FadeCameraFrontFill(float targetAlpha, float duration, int pauseFrames)
{
    constexpr float longestStep = 0.033f;
    // Input stays enabled during the pause, and the starting alpha is read after it.
    for (int frame = 0; frame < pauseFrames; ++frame)
        co_yield NextFrame;
    if (duration <= 0)
        duration = DefaultFadeDuration;

    UICamera::DisableInput();
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};

    // From what the screen shows: a view shown without a fade has never cleared the fill's colour.
    const float startAlpha = frontFill->ShownAlpha();
    // A step counts for at most 0.033 s, so the default 0.3 s fade takes at least 10 frames, and a
    // one-second stall advances it by 0.033 s only.
    for (float time = 0; time < duration; time += std::min(Time::DeltaTime(), longestStep))
    {
        SetFrontFill(glm::mix(startAlpha, targetAlpha, time / duration));
        co_yield NextFrame;
    }
    // The loop stops short of a ratio of 1, so the exact target is set here.
    SetFrontFill(targetAlpha);
}

void UIViewManager::StartFadeUp(float duration)
{
    fadeFiber->Start(FadeCameraFrontFill(0, duration, 1));
}

// Refits the fill at once. The available size changes too, so the next Update refits it with the
// new aspect and raises OnScreenChanged.
void UIViewManager::SetBottomViewZoneHeight(float height)
{
    bottomViewZoneHeight = height;
    FitFrontFill();
}

Rect UIViewManager::GetMainViewZoneRenderRect() const
{
    // A zone 200 pixels high on a screen of 1000 gives a y of 0.2.
    return {0, bottomViewZoneHeight / Screen::Size().y, 1, 1};
}

bool UIViewManager::IsEscapeKeyDownAndAvailable(int layerNumber) const
{
    if (!Input::WentDown(KeyCode::Escape) || UICamera::InputDisabled() || lastStackChangeFrame == Time::FrameCount())
        return false;
    if (platform::OnScreenKeyboard::IsShowing())
        return false;
    // The check for an empty stack also keeps two missing cameras from comparing as equal.
    return !layerStack.empty() && UICamera::FindCameraForLayer(layerNumber) == FindTopMostCameraWithViews();
}

void UIViewManager::Update()
{
    // The new size is stored before the event, so listeners already read the new aspect ratio. A
    // change of the bottom zone's height counts as well.
    if (std::exchange(currentScreenSize, AvailableScreenSize()) != AvailableScreenSize())
    {
        FitFrontFill();
        OnScreenChanged.Raise();
        overlays.FitToScreen();
    }
    // The stored orientation starts as Unknown, so the first known one is reported as a change.
    if (std::exchange(currentScreenOrientation, Screen::Orientation()) != Screen::Orientation())
    {
        OnScreenOrientationChanged.Raise();
        overlays.FitToScreen();
    }
}

void UIViewManager::FitFrontFill()
{
    // CurrentAspectRatio is height over width, and the sheet is given the inverse: 1000 by 2000
    // pixels gives 2, passed as 0.5.
    frontFill->FitToScreen(GetMainViewZoneRenderRect(), 1 / CurrentAspectRatio());
}

} // namespace fizzmere::ui
