#pragma once

#include "engine/render/Screen.h"
#include "ui/views/FrontFillSheet.h"
#include "ui/views/UIViewState.h"
#include "ui/views/ViewOverlays.h"
#include "ui/views/ViewPools.h"

// Shows every view of the game, stacks them and fades between screens.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::ui {

class UICamera;
class UIViewLayer;

struct GannetUiInitializationData
{
    std::function<std::string(std::string_view)> localizationFunction;
    bool recordDebugData = true;
    int actionQueueSize = 10;
    float backQuadAlpha = 0.75f;
};

/// Shows every view: takes it from its pool, gives it a layer on the stack, moves the focus, and fades between
/// whole screens. There is one, for the whole run.
class UIViewManager : public Component
{
public:
    static constexpr int LOWEST_LAYER_NUMBER = 20;
    static constexpr float DefaultFadeDuration = 0.3f;

    static Weak<UIViewManager> CreateInstance(GannetUiInitializationData data);
    static const Weak<UIViewManager>& Instance();

    /// The key itself when there is no manager or no function.
    static std::string Localize(std::string_view key);

    /// A view has been taken from its pool and loaded; one is about to go back.
    Event<UIView&> OnViewWillAppear;
    Event<UIView&> OnViewWillRelease;

    /// Each follows the view's hook of the same name.
    Event<UIView&> ViewWillAppear;
    Event<UIView&> ViewWillDisappear;
    Event<UIView&> ViewDidDisappear;

    /// A switch does not raise the first.
    Event<UIView&> OnViewStackPush;
    Event<UIView&> OnViewStackPop;

    Event<> OnSwitchView;
    Event<> OnFadedToBlack;
    Event<> OnScreenChanged;
    Event<> OnScreenOrientationChanged;

    // Showing. A class or name without a template is an error.

    template <class T>
    Ref<UIViewStateGeneric<T>> ShowView(ViewParameters parameters = {})
    {
        return Present<UIViewStateGeneric<T>>(Load(TypeOf<T>(), std::move(parameters)));
    }
    Ref<UIViewState> ShowView(const Type& type, ViewParameters parameters = {});

    /// Shows a view that the caller made. It belongs to no pool, and is destroyed when it closes.
    template <class T>
    Ref<UIViewStateGeneric<T>> ShowViewInstance(const Weak<T>& view, ViewParameters parameters = {})
    {
        view->LoadedFromPool(std::move(parameters));
        const auto state = Present<UIViewStateGeneric<T>>(view);
        OnViewWillAppear.Raise(*view);
        return state;
    }

    template <template <class> class Handle, class T>
    Ref<UIViewStateGeneric<T>> ShowViewFromTemplate(const Handle<T>& viewTemplate, ViewParameters parameters = {})
    {
        return ShowViewInstance(Instantiate(viewTemplate), std::move(parameters));
    }

    /// Loads a view without showing it; empty when it has no template. Give it back with ReleaseView.
    Weak<UIView> GetView(const Type& type, ViewParameters parameters = {});
    Weak<UIView> GetView(const std::string& name, ViewParameters parameters = {});
    void ReleaseView(UIView& view);

    ViewPools& Pools() { return pools; }
    ViewOverlays& Overlays() { return overlays; }

    template <class T>
    Weak<T> FindOverlay() const
    {
        return Cast<T>(overlays.Find(TypeOf<T>()));
    }

    // The stack, from the bottom up.

    int StackCount() const { return static_cast<int>(layerStack.size()); }

    /// Empty beyond the stack.
    Weak<UIView> GetAtIndex(int index) const;
    std::vector<std::string> GetViewNameStack() const;
    bool AnyViewsAnimating() const;

    /// The topmost shown view that is a T.
    template <class T>
    Weak<T> FindView() const
    {
        for (int index = StackCount() - 1; index >= 0; --index)
            if (Weak<T> found = GetAtIndex(index)->Owner()->template GetComponent<T>())
                return found;
        return nullptr;
    }

    /// Every shown view that is a T, from the bottom up.
    template <class T>
    std::vector<Weak<T>> FindViews() const
    {
        std::vector<Weak<T>> found;
        for (int index = 0; index < StackCount(); ++index)
            if (Weak<T> view = GetAtIndex(index)->Owner()->template GetComponent<T>())
                found.push_back(std::move(view));
        return found;
    }

    /// Neither a view in the bottom zone nor a manually sorted one is ever the top.
    Weak<UIViewLayer> TopLayer() const;
    Weak<UIView> GetTopLayerView() const;

    Weak<UIViewLayer> GetViewLayer(const UIView& view) const;

    Weak<UICamera> FindCameraFromObjectLayer(int objectLayer) const;
    Weak<UICamera> FindTopMostCameraWithViews() const;

    Weak<UIViewLayer> ObtainLayer(const Weak<UIView>& view);
    void ReleaseLayer(UIViewLayer& layer);
    void MoveLayerToTop(const Weak<UIViewLayer>& layer);
    void MoveViewToTop(const UIView& view) { MoveLayerToTop(GetViewLayer(view)); }
    void MoveViewBelowOtherView(const UIView& view, const UIView& other);

    /// At once, and without results. Bottom-zone and manually sorted views stay too.
    void CloseAll(const std::vector<Weak<UIView>>& viewsToKeep = {});

    // Switches. A new one ends the one that is running. Input is disabled during each fade.

    /// Fades to black, closes all views, and fades up on the new one.
    template <class T>
    void FadeAndSwitchView(ViewParameters parameters = {})
    {
        FadeAndSwitchView(TypeOf<T>(), std::move(parameters));
    }
    void FadeAndSwitchView(const Type& type, ViewParameters parameters = {});

    /// Only the second half: closes nothing, and fades up from wherever the fill is.
    void SwitchView(const Type& type, ViewParameters parameters = {});

    bool IsFading() const;

    /// Until the new view has heard that it appeared, which is a frame after the fade up has ended.
    bool IsSwitching() const;

    /// These end when the new view is on its layer; when the fade up is over; and when the whole switch is.
    Routine WaitForFadeDown();
    Routine WaitForFadeUp();
    Routine WaitForFadeAndSwitch();

    float FrontFill() const { return frontFill->GetColor().a; }
    void SetFrontFill(float alpha);
    Color FrontFillColor() const { return frontFill->GetColor(); }

    /// A duration of 0 is the default one. Slow frames stretch the fade rather than skip it.
    Routine FadeCameraFrontFill(float targetAlpha, float duration = 0, int pauseFrames = 0);
    void StartFadeUp(float duration = 0);

    // The screen, in pixels.

    float BottomViewZoneHeight() const { return bottomViewZoneHeight; }
    void SetBottomViewZoneHeight(float height);

    /// Without the bottom zone.
    Vector2 AvailableScreenSize() const { return Screen::Size() - Vector2(0, bottomViewZoneHeight); }
    float CurrentAspectRatio() const { return currentScreenSize.y / currentScreenSize.x; }
    Rect GetMainViewZoneRenderRect() const;

    float BackQuadAlpha() const { return settings.backQuadAlpha; }

    /// Whether the back key went down in this frame, and is for the view on that layer: the last of the stack.
    bool IsEscapeKeyDownAndAvailable(int layerNumber) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    enum class Switch
    {
        Plain,
        Fade,
        FadeWithAnimation,
    };
    using ViewKey = std::variant<const Type*, std::string>;

    template <class State>
    Ref<State> Present(const Weak<UIView>& view)
    {
        const auto state = New<State>(*this, view.Lock());
        Push(view);
        return state;
    }

    void Update() override;
    Weak<UIView> Load(const Type& type, ViewParameters parameters);
    Weak<UIView> Load(const std::string& name, ViewParameters parameters);
    Weak<UIView> Announce(Weak<UIView> view, ViewParameters parameters);
    void Push(const Weak<UIView>& view);
    int LayerNumberFor(const UIView& view);
    void SortAndUpdateCurrentLayers();
    void TellTopView(std::string_view message, const UIView& cause);
    Routine RunSwitch(Switch kind, ViewKey key, ViewParameters parameters);
    void FitFrontFill();

    GannetUiInitializationData settings;
    ViewPools pools;
    ViewOverlays overlays{*this};
    std::vector<Weak<UIViewLayer>> layerStack;
    std::optional<FrontFillSheet> frontFill;
    Ref<Fiber> switchFiber;
    Ref<Fiber> fadeFiber;
    bool fadingToNewView = false;

    float bottomViewZoneHeight = 0;
    Vector2 currentScreenSize;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;

    /// So that one press of the back key does not reach the view that it opens or uncovers as well.
    int lastStackChangeFrame = -1;
};

} // namespace fizzmere::ui
