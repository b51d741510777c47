/*
 * Polls mouse, touch, keys and stick and sends messages by name to scene objects. Raycast walks
 * the cameras from the highest depth down to find the object under a pointer; ProcessPointer then
 * leads that pointer through Press, Drag and Release, and the submit keys take the same path with
 * the selected object as target. Mouse buttons, hover, selection and highlight counts are shared
 * and survive a change of the top camera, while fingers and tooltip belong to one camera.
 * Receivers run between these steps and may change the selection, so the order of writes and
 * messages matters.
 */
#include "ui/input/UICamera.h"

#include "core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "platform/device/Device.h"

#include <algorithm>
#include <unordered_map>

namespace fizzmere::ui {

namespace {

constexpr int LeftButtonId = -1;
constexpr int KeysId = -100;
constexpr double DoubleClickSeconds = 0.25;

/// What all UI cameras share.
struct SharedInput
{
    // Kept by descending depth; the lookups take the first match and so depend on this order.
    std::vector<Weak<UICamera>> cameras;
    int inputDisabled = 0;
    int processedFrame = -1;

    std::array<MouseOrTouch, 3> mouse;
    MouseOrTouch controller;
    MouseOrTouch* currentTouch = nullptr;
    int currentTouchID = LeftButtonId;
    Weak<Camera> currentCamera;
    Vector2 lastTouchPosition;
    RayHit lastHit;

    Weak<SceneObject> hovered;
    Weak<SceneObject> selected;
    std::unordered_map<Weak<SceneObject>, int> highlights;
    double nextAxisTime = 0;
};

// Never deleted, so that components destroyed while the program exits can still reach it.
SharedInput& shared = *new SharedInput();

/// By value, since a receiver may change the handle that it was reached through.
void Send(Weak<SceneObject> target, std::string_view message, const Any& argument = {})
{
    if (target)
        target->SendMessage(message, argument);
}

// Also sets shared.currentCamera, through Raycast, which ProcessPointer records when a press
// begins.
Weak<SceneObject> ObjectAt(Vector2 screenPosition)
{
    const std::optional<RayHit> hit = UICamera::Raycast(screenPosition);
    return hit ? hit->collider->Owner() : nullptr;
}

/// The mouse and the selection can both highlight an object, so highlights are counted.
void Highlight(const Weak<SceneObject>& object, bool on)
{
    // An empty handle returns below before its count can fall, so entries of destroyed objects are
    // removed here.
    std::erase_if(shared.highlights, [](const auto& entry) { return !entry.first; });
    if (!object || (!on && !shared.highlights.contains(object)))
        return;
    // If mouse and selection both highlight an object and then let go, the count runs 1, 2, 1, 0.
    // OnHover goes out at the first 1 and at the 0.
    const int count = shared.highlights[object] += on ? 1 : -1;
    if (count == 0)
        shared.highlights.erase(object);
    if (count == (on ? 1 : 0))
        Send(object, "OnHover", on);
}

// If no camera takes the object's layer, nothing is sent, though the object stays selected.
void AnnounceSelection(const Weak<SceneObject>& object, bool isSelected)
{
    const Weak<UICamera> camera = object ? UICamera::FindCameraForLayer(object->Layer()) : nullptr;
    if (!camera)
        return;
    shared.currentCamera = camera->CachedCamera();
    // The highlight encloses the selection: it comes on before OnSelect true and goes off after
    // OnSelect false.
    const bool highlights = camera->useKeyboard || camera->useController;
    if (highlights && isSelected)
        Highlight(object, true);
    Send(object, "OnSelect", isSelected);
    if (highlights && !isSelected)
        Highlight(object, false);
}

int KeyDirection(KeyCode letterUp, KeyCode arrowUp, KeyCode letterDown, KeyCode arrowDown)
{
    if (Input::WentDown(letterUp) || Input::WentDown(arrowUp))
        return 1;
    return Input::WentDown(letterDown) || Input::WentDown(arrowDown) ? -1 : 0;
}

// Turns a stick pushed beyond 0.75 into steps. Both axes share one wait: a step at 10.0 s blocks
// either axis until after 10.25 s. ProcessNavigation asks for the vertical axis first, so a
// diagonal push gives vertical steps.
int AxisDirection(std::string_view axis)
{
    constexpr double repeatSeconds = 0.25;
    const float value = Input::Axis(axis);
    if (std::abs(value) <= 0.75f || Time::RealTime() <= shared.nextAxisTime)
        return 0;
    shared.nextAxisTime = Time::RealTime() + repeatSeconds;
    return value > 0 ? 1 : -1;
}

} // namespace

void UICamera::Describe(TypeBuilder<UICamera>& type)
{
    type.Name("UICamera")
        .Base<Component>()
        .Field("useMouse", &UICamera::useMouse)
        .Field("useTouch", &UICamera::useTouch)
        .Field("eventReceiverMask", &UICamera::eventReceiverMask)
        .Field("rangeDistance", &UICamera::rangeDistance)
        .Field("blockOtherCameras", &UICamera::blockOtherCameras);
}

void UICamera::DisableInput()
{
    ++shared.inputDisabled;
    SetSelectedObject(nullptr);
}

// Stops at zero, so a surplus call does not cancel a later DisableInput. After two DisableInput
// calls, one EnableInput leaves 1 and input stays off.
void UICamera::EnableInput()
{
    shared.inputDisabled = std::max(0, shared.inputDisabled - 1);
}

bool UICamera::InputDisabled()
{
    return shared.inputDisabled > 0;
}

Vector2 UICamera::LastTouchPosition()
{
    return shared.lastTouchPosition;
}

Weak<Camera> UICamera::CurrentCamera()
{
    return shared.currentCamera;
}

void UICamera::SetSelectedObject(const Weak<SceneObject>& object)
{
    if (object == shared.selected)
        return;
    // The selection is emptied before the old object hears of it, so a receiver that clears the
    // selection again returns at the check above.
    AnnounceSelection(std::exchange(shared.selected, nullptr), false);
    shared.selected = object;
    AnnounceSelection(object, true);
}

const std::vector<Weak<UICamera>>& UICamera::AllCameras()
{
    return shared.cameras;
}

// Reads the depth through each entry's camera, which OnCreated must have set before. Equal depths
// keep their order: with 5 and 2 listed, a new 5 lands between them.
void UICamera::SortCamerasByDepth()
{
    std::ranges::stable_sort(shared.cameras, std::greater(),
                             [](const Weak<UICamera>& entry) { return entry->camera->depth; });
}

Weak<UICamera> UICamera::TopCamera()
{
    const auto found =
        std::ranges::find_if(shared.cameras, [](const auto& entry) { return entry->IsActiveAndEnabled(); });
    return found == shared.cameras.end() ? nullptr : *found;
}

// Unlike TopCamera, this does not ask whether the camera is active.
Weak<UICamera> UICamera::FindCameraForLayer(int layer)
{
    // A closed view's camera lingers until the end of the frame, while its number may be in use again.
    const auto found = std::ranges::find_if(shared.cameras, [layer](const Weak<UICamera>& entry) {
        return HasLayer(entry->eventReceiverMask, layer) && !entry->Owner()->IsDoomed();
    });
    return found == shared.cameras.end() ? nullptr : *found;
}

// The first camera with a hit wins, even if a lower one has a nearer hit. shared.currentCamera
// stays at the last camera tried, also when nothing was hit.
std::optional<RayHit> UICamera::Raycast(Vector2 screenPosition)
{
    for (const Weak<UICamera>& entry : shared.cameras)
    {
        if (!entry->IsActiveAndEnabled())
            continue;
        shared.currentCamera = entry->camera;
        const Vector2 inViewport(entry->camera->ScreenToViewportPoint({screenPosition, 0}));
        // Clamping alters a point outside the viewport, so equality means inside, edges included:
        // (0.5, 1.2) becomes (0.5, 1) and gets no ray.
        if (inViewport == glm::clamp(inViewport, 0.0f, 1.0f))
        {
            const Ray ray = entry->camera->ScreenPointToRay(screenPosition);
            if (const std::optional<RayHit> hit = fizzmere::Raycast(ray, entry->RayLength(), entry->eventReceiverMask))
                return shared.lastHit = *hit;
        }
        if (entry->blockOtherCameras)
            break;
    }
    return std::nullopt;
}

std::optional<RayHit> UICamera::RaycastPastObject(const Ray& ray, const Weak<SceneObject>& pastObject) const
{
    const std::vector<RayHit> hits = RaycastAll(ray, RayLength(), eventReceiverMask);
    // Looks for an entry whose predecessor is pastObject, so it relies on near hits coming first.
    // Hits A, B, C with pastObject B give C; fewer than two hits give nothing.
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i - 1].collider->Owner() == pastObject)
            return hits[i];
    return std::nullopt;
}

void UICamera::OnCreated()
{
    camera = Owner()->GetOrAddComponent<Camera>();
    if (platform::Device::Profile().system != platform::OperatingSystem::Desktop)
        useKeyboard = useController = false;
    if (eventReceiverMask == AllLayers)
        eventReceiverMask = camera->cullingMask;
    // Without this the first ProcessMouse would take the distance from the stored position for a
    // movement.
    shared.lastTouchPosition = Input::MousePosition();
    shared.cameras.emplace_back(this);
    SortCamerasByDepth();
}

// The lookups dereference their entries unchecked, so a destroyed camera has to leave the list.
void UICamera::OnDestroyed()
{
    std::erase(shared.cameras, this);
}

// The exchange comes last in the test, so a lower camera that updates first does not use up the
// frame for the top one.
void UICamera::Update()
{
    // A message may put another camera on top, which must not handle the same input again.
    if (InputDisabled() || TopCamera() != this ||
        std::exchange(shared.processedFrame, Time::FrameCount()) == Time::FrameCount())
        return;

    if (useMouse)
        ProcessMouse();
    if (useTouch)
        ProcessTouches();
    // Stands before the check of the selection, so the object that loses it gets no text or keys
    // in this frame.
    if (useKeyboard && Input::WentDown(KeyCode::Escape))
        SetSelectedObject(nullptr);
    if (shared.selected)
    {
        ProcessTyping();
        ProcessNavigation();
    }
    if (useMouse && shared.hovered)
        ProcessHover();
}

float UICamera::RayLength() const
{
    return rangeDistance > 0 ? rangeDistance : camera->farClipPlane - camera->nearClipPlane;
}

void UICamera::ProcessMouse()
{
    const Vector2 position = Input::MousePosition();
    const Vector2 delta = position - std::exchange(shared.lastTouchPosition, position);
    const Weak<SceneObject> target = ObjectAt(position);
    const bool isHeld =
        Input::IsHeld(MouseButton::Left) || Input::IsHeld(MouseButton::Right) || Input::IsHeld(MouseButton::Middle);

    // Moving restarts a running wait. Once the tooltip has been shown, moving hides it, and a new
    // wait begins only when the hovered object changes.
    if (isHeld)
        tooltipTime.reset();
    else if (delta != Vector2() && tooltipTime)
        tooltipTime = Time::RealTime() + tooltipDelay;
    else if (delta != Vector2())
        HideTooltip();

    // Must precede the buttons: Release sends OnHover true to the pressed object if it is still
    // hovered, which would light up an object that the mouse was dragged off.
    if (!isHeld && shared.hovered != target)
    {
        HideTooltip();
        Highlight(std::exchange(shared.hovered, nullptr), false);
    }

    for (int index = 0; MouseOrTouch & pointer : shared.mouse)
    {
        const int id = LeftButtonId - index;
        const auto button = static_cast<MouseButton>(index++);
        pointer.pos = position;
        pointer.delta = delta;
        pointer.current = target;
        // A press still open here has missed its release, because the button goes down anew or is
        // neither held nor going up. It is ended without a click.
        if (Input::WentDown(button) || (!Input::IsHeld(button) && !Input::WentUp(button)))
            CancelPress(pointer, id);
        ProcessPointer(pointer, id, Input::WentDown(button), Input::WentUp(button));
    }

    if (!isHeld && shared.hovered != target)
    {
        tooltipTime = Time::RealTime() + tooltipDelay;
        shared.hovered = target;
        Highlight(target, true);
    }
}

void UICamera::ProcessTouches()
{
    const std::span<const Touch> fingers = Input::Touches();
    // A finger missing from the list will not report its end, so its press is ended here.
    for (auto& [id, pointer] : touches)
        if (std::ranges::find(fingers, id, &Touch::fingerId) == fingers.end())
            CancelPress(pointer, id);

    for (const Touch& touch : fingers)
    {
        // Map entries stay in place when others are added or removed, so this reference holds
        // until the erase below.
        MouseOrTouch& pointer = touches[touch.fingerId];
        const bool began = touch.phase == TouchPhase::Began;
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        pointer.delta = began ? Vector2() : touch.position - pointer.pos;
        pointer.pos = shared.lastTouchPosition = touch.position;
        pointer.current = ObjectAt(touch.position);
        ProcessPointer(pointer, touch.fingerId, began, ended);
        if (ended)
            touches.erase(touch.fingerId);
    }
}

void UICamera::ProcessTyping()
{
    // Delete reaches the receiver as a backspace after the typed text. Typed text itself does not
    // depend on useKeyboard.
    const std::string text = Input::TypedText() + (useKeyboard && Input::WentDown(KeyCode::Delete) ? "\b" : "");
    if (text.empty())
        return;
    HideTooltip();
    Send(shared.selected, "OnInput", text);
}

void UICamera::ProcessNavigation()
{
    using enum KeyCode;
    const auto submits = [this](bool (*changed)(KeyCode)) {
        return (useKeyboard && (changed(Return) || changed(Space))) || (useController && changed(JoystickButton0));
    };
    // The selected object counts as the one under this pointer, so key down and up make a click.
    // If the selection moves in between, Release sends OnDrop to the new object instead.
    shared.controller.current = shared.selected;
    if (submits(Input::WentDown) || submits(Input::WentUp))
        ProcessPointer(shared.controller, KeysId, submits(Input::WentDown), submits(Input::WentUp));

    // Key and stick are added and just the sign is used: both up gives 2 and one message, opposite
    // directions give 0 and none.
    const int vertical =
        (useKeyboard ? KeyDirection(W, UpArrow, S, DownArrow) : 0) + (useController ? AxisDirection("Vertical") : 0);
    const int horizontal = (useKeyboard ? KeyDirection(D, RightArrow, A, LeftArrow) : 0) +
                           (useController ? AxisDirection("Horizontal") : 0);
    if (vertical != 0)
        Send(shared.selected, "OnKey", vertical > 0 ? UpArrow : DownArrow);
    if (horizontal != 0)
        Send(shared.selected, "OnKey", horizontal > 0 ? RightArrow : LeftArrow);
    if (useKeyboard && Input::WentDown(Tab))
        Send(shared.selected, "OnKey", Tab);
    if (useController && Input::WentUp(JoystickButton1))
        Send(shared.selected, "OnKey", Escape);
}

void UICamera::ProcessHover()
{
    if (const float scroll = Input::Axis(Input::ScrollWheelAxis); scroll != 0)
        Send(shared.hovered, "OnScroll", scroll);
    // With a tooltipDelay of 1, an object entered at 20.0 s gets its tooltip in the first frame
    // after 21.0 s. Clearing the time keeps it from being sent again.
    if (!tooltipTime || *tooltipTime >= Time::RealTime())
        return;
    tooltipTime.reset();
    tooltip = shared.hovered;
    Send(tooltip, "OnTooltip", true);
}

void UICamera::ProcessPointer(MouseOrTouch& pointer, int id, bool wentDown, bool wentUp)
{
    // Also ends the matter when the pressed object has been destroyed, since its handle is then
    // empty.
    if (!wentDown && !pointer.pressed)
        return;
    shared.currentTouch = &pointer;
    shared.currentTouchID = id;
    // The ray's camera is kept for the whole press, so CurrentCamera stays the same when a drag
    // crosses into another camera's view.
    if (wentDown)
        pointer.pressedCam = shared.currentCamera;
    shared.currentCamera = pointer.pressedCam;

    // Movement in the frame of the press is not a drag. A press and release in one frame run both
    // Press and Release.
    if (wentDown)
        Press(pointer);
    else if (pointer.delta != Vector2())
        Drag(pointer);
    if (wentUp)
        Release(pointer);
    shared.currentTouch = nullptr;
}

void UICamera::Press(MouseOrTouch& pointer)
{
    HideTooltip();
    pointer.clickNotification = ClickNotification::Always;
    pointer.pressed = pointer.current;
    pointer.totalDelta = {};
    Send(pointer.pressed, "OnPress", true);
    // Compared after OnPress, so a selection that the receiver gave to another object is dropped
    // too. The pressed object itself is selected in Release.
    if (pointer.pressed != shared.selected)
        SetSelectedObject(nullptr);
}

void UICamera::Drag(MouseOrTouch& pointer)
{
    HideTooltip();
    // Read before the messages, so a click that was already dropped stays dropped whatever a
    // receiver sets.
    const bool wasSilenced = pointer.clickNotification == ClickNotification::None;
    pointer.totalDelta += pointer.delta;
    Send(pointer.pressed, "OnDrag", Any(pointer.delta));
    Send(pointer.pressed, "OnHeld", pointer.current == pointer.pressed);

    // The left mouse button has its own limit; other pointers get at least a tenth of the screen
    // height, so 108 pixels at 1080 but 40 at 320. The sum is a net movement: 8 out and 8 back is
    // 0.
    const float threshold =
        &pointer == &shared.mouse[0] ? mouseClickThreshold : std::max(touchClickThreshold, 0.1f * Screen::Size().y);
    const bool movedTooFar =
        pointer.clickNotification == ClickNotification::BasedOnDelta && glm::length(pointer.totalDelta) > threshold;
    if (wasSilenced || movedTooFar)
        pointer.clickNotification = ClickNotification::None;
}

void UICamera::Release(MouseOrTouch& pointer)
{
    HideTooltip();
    const Weak<SceneObject> pressed = pointer.pressed;
    Send(pressed, "OnPress", false);
    Send(pressed, "OnReleaseAtPos", Any(pointer.pos));
    // Sent past Highlight, so the count does not change.
    if (pressed == shared.hovered)
        Send(pressed, "OnHover", true);

    // Selects without SetSelectedObject, so no highlight is added; Press has already deselected
    // any other object.
    if (pointer.current != pressed)
        Send(pointer.current, "OnDrop", pressed);
    else if (std::exchange(shared.selected, pressed) != pressed)
        Send(pressed, "OnSelect", true);

    if (pointer.current == pressed && pointer.clickNotification != ClickNotification::None)
    {
        // Clicks at 10.0 and 10.2 s make a double click, as 10.2 is below 10.25. The initial -1
        // keeps a first click from counting as a second.
        const double previousClick = std::exchange(pointer.clickTime, Time::RealTime());
        Send(pressed, "OnClick");
        if (pointer.clickTime < previousClick + DoubleClickSeconds)
            Send(pressed, "OnDoubleClick");
    }
    pointer.pressed = nullptr;
}

void UICamera::CancelPress(MouseOrTouch& pointer, int id)
{
    if (!pointer.pressed)
        return;
    // The ray's camera is put back afterwards, because a new press in the same frame still has to
    // record it.
    const Weak<Camera> rayCamera = std::exchange(shared.currentCamera, pointer.pressedCam);
    shared.currentTouch = &pointer;
    shared.currentTouchID = id;
    Send(std::exchange(pointer.pressed, nullptr), "OnPress", false);
    shared.currentTouch = nullptr;
    shared.currentCamera = rayCamera;
}

// Cancels a pending tooltip as well as a visible one. The handle is emptied before the message, so
// a nested call sends nothing.
void UICamera::HideTooltip()
{
    tooltipTime.reset();
    Send(std::exchange(tooltip, nullptr), "OnTooltip", false);
}

} // namespace fizzmere::ui
