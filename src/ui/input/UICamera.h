#pragma once

#include "engine/input/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <map>

// Turns taps, drags and keys into messages to the widgets under the pointer.

namespace fizzmere {
class Camera;
}

namespace fizzmere::ui {

enum class ClickNotification
{
    None,
    Always,
    /// The click is dropped once the pointer has moved too far. A receiver chooses this while it handles "OnPress".
    BasedOnDelta,
};

/// One pointer. Positions are screen pixels.
struct MouseOrTouch
{
    Vector2 pos;
    Vector2 delta;
    Vector2 totalDelta;
    Weak<Camera> pressedCam;
    Weak<SceneObject> current;
    Weak<SceneObject> pressed;
    double clickTime = -1;
    ClickNotification clickNotification = ClickNotification::Always;
};

/// Turns input into messages to the objects whose colliders are under the pointer. It stands beside a Camera; the
/// one with the highest depth does the work for all.
///
/// Pointers send "OnPress" (bool), "OnDrag" (movement), "OnHeld" (still over it), "OnReleaseAtPos" (position),
/// "OnClick", "OnDoubleClick", "OnDrop" (the pressed object), "OnHover", "OnTooltip" and "OnSelect" (bool) and
/// "OnScroll" (float); keys send "OnInput" (text) and "OnKey" to the selected object. A press whose release fell into a
/// time of disabled input ends with "OnPress" false alone.
class UICamera : public Component
{
public:
    bool useMouse = true;
    bool useTouch = true;

    // Both are switched off at creation on a phone.
    bool useKeyboard = true;
    bool useController = true;

    /// All layers stands for those that the camera draws.
    LayerMask eventReceiverMask = AllLayers;
    float tooltipDelay = 1;
    float mouseClickThreshold = 10;
    float touchClickThreshold = 40;

    /// The length of rays; the camera's range unless positive.
    float rangeDistance = -1;

    /// Hides the cameras below from every ray, even one that hits nothing.
    bool blockOtherCameras = false;

    /// The calls nest. Pair each DisableInput with one EnableInput, in an exit handler.
    static void DisableInput();
    static void EnableInput();
    static bool InputDisabled();

    static Vector2 LastTouchPosition();

    /// The camera that took the press being processed, or that of the latest ray.
    static Weak<Camera> CurrentCamera();

    static void SetSelectedObject(const Weak<SceneObject>& object);

    /// Highest depth first. Sort them again after changing a depth.
    static const std::vector<Weak<UICamera>>& AllCameras();
    static void SortCamerasByDepth();
    static Weak<UICamera> TopCamera();
    static Weak<UICamera> FindCameraForLayer(int layer);

    static std::optional<RayHit> Raycast(Vector2 screenPosition);

    /// The nearest hit behind `pastObject`; nothing when the ray misses that.
    std::optional<RayHit> RaycastPastObject(const Ray& ray, const Weak<SceneObject>& pastObject) const;

    const Weak<Camera>& CachedCamera() const { return camera; }

    static void Describe(TypeBuilder<UICamera>& type);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    int UpdateOrder() const override { return -100; }

private:
    void Update() override;
    float RayLength() const;

    void ProcessMouse();
    void ProcessTouches();
    void ProcessTyping();
    void ProcessNavigation();
    void ProcessHover();

    void ProcessPointer(MouseOrTouch& pointer, int id, bool wentDown, bool wentUp);
    void Press(MouseOrTouch& pointer);
    void Drag(MouseOrTouch& pointer);
    void Release(MouseOrTouch& pointer);
    static void CancelPress(MouseOrTouch& pointer, int id);
    void HideTooltip();

    Weak<Camera> camera;
    std::map<int, MouseOrTouch> touches;
    Weak<SceneObject> tooltip;
    std::optional<double> tooltipTime;
};

} // namespace fizzmere::ui
