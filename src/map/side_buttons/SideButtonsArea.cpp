/*
 * Keeps the map's side buttons in columns along both edges and slides them in and out. InitButton
 * makes an entry for each button; a routine started by Init then asks each ticking entry's checker
 * about once a second and passes the answer to UpdateButtonState, which Show, Hide and Destroy use
 * too. A change of visibility switches the scene object and leads to LayOutSide, whose stored
 * positions the slides aim at. Entries live in slots that are emptied and reused rather than
 * erased, so indices stay valid while a check is going through them.
 */
#include "map/side_buttons/SideButtonsArea.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::map {

void SideButtonsArea::Describe(TypeBuilder<SideButtonsArea>& type)
{
    type.Name("SideButtonsArea")
        .Base<foundation::LifecycleBroadcaster>()
        .Field("animTime", &SideButtonsArea::animTime)
        .Field("animCurve", &SideButtonsArea::animCurve)
        .Field("spacing", &SideButtonsArea::spacing);
}

void SideButtonsArea::OnStarted()
{
    if (const auto& views = ui::UIViewManager::Instance())
        views->OnScreenChanged.Subscribe(this, &SideButtonsArea::UpdateAllButtonPosition);
    UpdateAllButtonPosition();
    LifecycleBroadcaster::OnStarted();
}

// The screen may have changed while the area was hidden, as it is during the story.
void SideButtonsArea::OnEnabled()
{
    UpdateAllButtonPosition();
    LifecycleBroadcaster::OnEnabled();
}

void SideButtonsArea::OnDestroyed()
{
    if (const auto& views = ui::UIViewManager::Instance())
        views->OnScreenChanged.UnsubscribeAll(this);
    // Drops the area's entries and ends their fibers; the button objects are not destroyed here.
    Clear();
    LifecycleBroadcaster::OnDestroyed();
}

Weak<ui::UIElement> SideButtonsArea::AreaParentElement() const
{
    // Held weakly, so an element that has gone is looked up again.
    if (!cachedAreaParentElement)
        cachedAreaParentElement = ui::GetElement(*Owner());
    return cachedAreaParentElement;
}

void SideButtonsArea::Init()
{
    // The fiber outlives Clear, which only terminates it, so Init can start the checks again.
    if (!updateButtonsFiber)
        updateButtonsFiber = New<Fiber>();
    updateButtonsFiber->Start(UpdateButtonsState());
}

void SideButtonsArea::InitButton(const Weak<SceneObject>& button, SideMapButton::AreaSide side, Vector2 size,
                                 Checker visibilityChecker)
{
    InitButton(button, side, size, nullptr, std::move(visibilityChecker));
}

void SideButtonsArea::InitButton(SideMapButton& button)
{
    // The checker is kept in the entry and may outlast the button; it then answers false.
    const Weak<SideMapButton> self = &button;
    InitButton(button.Owner(), button.Side(), button.Size(), button.Data(),
               [self](const Ref<Object>& data) { return self && self->VisibilityChecker(data); });
}

void SideButtonsArea::InitButton(const Weak<SceneObject>& button, SideMapButton::AreaSide side, Vector2 size,
                                 const Ref<Object>& data, Checker visibilityChecker)
{
    // A button that is already registered keeps its entry. The arguments of the later call then
    // decide only the visibility set below.
    if (!Find(button))
    {
        button->SetParent(Owner(), Keep::Local);
        button->SetLayerRecursively(Owner()->Layer());
        // The checker is copied, not moved, since it is called once more below. It is shared so
        // that CheckButton can hold on to it when the entry is emptied.
        ButtonData entry{.side = static_cast<int>(side),
                         .size = size,
                         .transform = button,
                         .data = data,
                         .visibilityChecker = std::make_shared<const Checker>(visibilityChecker),
                         .animFiber = New<Fiber>()};
        if (freedSlots.empty())
            buttonDatas.push_back(std::move(entry));
        else
        {
            // The newcomer takes over the freed place in the order too: with slots 0, 1 and 2 and
            // slot 1 freed, it stands between the other two.
            buttonDatas[freedSlots.back()] = std::move(entry);
            freedSlots.pop_back();
        }
    }
    UpdateButtonState(button, visibilityChecker(data), false);
    // UpdateButtonState returns early when the button is already in the wanted state, so the
    // layout is not left to it.
    UpdateAllButtonPosition();
}

void SideButtonsArea::Show(const Weak<SceneObject>& button, bool animate, bool ticking)
{
    // Without ticking, the periodic check leaves the button as it is set here; with it, the
    // checker may soon turn it back.
    Require(button).isTicking = ticking;
    UpdateButtonState(button, true, animate);
}

void SideButtonsArea::Hide(const Weak<SceneObject>& button, bool animate, bool ticking)
{
    Require(button).isTicking = ticking;
    UpdateButtonState(button, false, animate);
}

bool SideButtonsArea::IsButtonVisible(const SideMapButton& button) const
{
    const ButtonData* entry = Find(button.Owner());
    // Answers by the checker, not by whether the object is active, so a button may count as
    // visible before it is shown.
    return entry && (*entry->visibilityChecker)(entry->data);
}

void SideButtonsArea::Destroy(const Weak<SceneObject>& button, bool animated, std::function<void()> callback)
{
    // Otherwise the next check could show the button again while it slides out.
    Require(button).isTicking = false;
    // An inactive button is removed directly, because UpdateButtonState would return without
    // running the callback.
    if (!button->IsActiveSelf())
        return Remove(button, callback);
    UpdateButtonState(button, false, animated, [this, button, callback] { Remove(button, callback); });
}

void SideButtonsArea::Clear()
{
    Stop();
    if (updateButtonsFiber)
        updateButtonsFiber->Terminate();
    // Cleared together, since the freed slots are indices into the entries.
    buttonDatas.clear();
    freedSlots.clear();
}

void SideButtonsArea::Stop()
{
    for (ButtonData& entry : buttonDatas)
        if (entry.animFiber)
            entry.animFiber->Terminate();
}

void SideButtonsArea::UpdateAllButtonPosition()
{
    if (!AreaParentElement())
        return;
    const Vector2 extent = ui::GetElementSize(*Owner());
    for (const SideMapButton::AreaSide side : {SideMapButton::AreaSide::Left, SideMapButton::AreaSide::Right})
        LayOutSide(static_cast<int>(side), extent);
}

SideButtonsArea::ButtonData* SideButtonsArea::Find(const Weak<SceneObject>& button)
{
    return const_cast<ButtonData*>(std::as_const(*this).Find(button));
}

const SideButtonsArea::ButtonData* SideButtonsArea::Find(const Weak<SceneObject>& button) const
{
    // Freed slots have an empty transform, so a null button would match one of them.
    if (!button)
        return nullptr;
    const auto found =
        std::ranges::find(buttonDatas, button.Get(), [](const ButtonData& entry) { return entry.transform.Get(); });
    return found == buttonDatas.end() ? nullptr : &*found;
}

SideButtonsArea::ButtonData& SideButtonsArea::Require(const Weak<SceneObject>& button)
{
    if (ButtonData* entry = Find(button))
        return *entry;
    throw Error(ErrorKind::KeyNotFound,
                "A side button that was never registered: " + (button ? button->Name() : std::string("(destroyed)")));
}

float SideButtonsArea::Gap(int side, int column, float height) const
{
    float filled = 0;
    int shown = 0;
    for (const ButtonData& entry : buttonDatas)
        if (entry.transform && entry.side == side && entry.column == column && entry.transform->IsActiveSelf())
        {
            filled += entry.size.y;
            ++shown;
        }
    // The room left over is shared between the gaps: a height of 600 with three buttons of 150
    // leaves 150, so 75 for each of two gaps, or less if the spacing is smaller. An overfull
    // column gets 0, and fewer than two buttons have no gap to divide by.
    return shown < 2 ? 0 : std::clamp((height - filled) / static_cast<float>(shown - 1), 0.f, spacing);
}

void SideButtonsArea::LayOutSide(int side, Vector2 extent)
{
    // The shown buttons fill a column as far as the area's height takes them without gaps, and the next one starts
    // the next column. A hidden button is placed where it would stand if it came next, and takes no room.
    int column = 0;
    float filled = 0;
    float widest = 0;
    for (ButtonData& entry : buttonDatas)
    {
        if (!entry.transform || entry.side != side)
            continue;
        // With a height of 300 and buttons of 120, the third would reach 360 and is moved on. A
        // button taller than the area still gets a column, since nothing is filled before it.
        const bool full = filled > 0 && filled + entry.size.y > extent.y;
        entry.column = full ? column + 1 : column;
        if (!entry.transform->IsActiveSelf())
            continue;
        if (full)
        {
            ++column;
            filled = 0;
        }
        filled += entry.size.y;
        widest = std::max(widest, entry.size.x);
    }

    // All columns of a side use the widest shown button, so they stand at even distances.
    const float step = widest + spacing;
    int current = -1;
    float above = 0;
    float gap = 0;
    // A second pass, because Gap needs the columns of all the side's buttons to be settled.
    for (ButtonData& entry : buttonDatas)
    {
        if (!entry.transform || entry.side != side)
            continue;
        const bool shown = entry.transform->IsActiveSelf();
        if (shown && entry.column != current)
        {
            current = entry.column;
            above = 0;
            gap = Gap(side, current, extent.y);
        }
        // A hidden button may belong to a column that no shown button has begun; it then stands at
        // the top.
        const float top = entry.column == current ? above : 0;
        entry.inset = step * static_cast<float>(entry.column);
        // The side serves as the sign that points outward from the centre, and the inset leads
        // back inward. Vertically, a height of 600, 100 already used and a button of 80 give 300 -
        // 100 - 40 = 160 for its middle.
        entry.localPos = {(extent.x * 0.5f - entry.inset) * static_cast<float>(side),
                          extent.y * 0.5f - top - entry.size.y * 0.5f, 0};
        entry.transform->SetLocalPosition(entry.localPos);
        if (shown)
            above += entry.size.y + gap;
    }
}

// The callback runs after a hide or an animated show, but not when the state already fits or the
// button is shown without animation.
void SideButtonsArea::UpdateButtonState(Weak<SceneObject> button, bool visible, bool animate,
                                        std::function<void()> callback)
{
    if (visible)
    {
        if (button->IsActiveSelf())
            return;
        // Activated before the layout, which gives room only to active buttons; SlideIn then reads
        // the position found there.
        button->SetActive(true);
        UpdateAllButtonPosition();
        if (animate)
            Require(button).animFiber->Start(SlideIn(button, std::move(callback)));
        if (const Weak<SideMapButton> sideButton = button->GetComponent<SideMapButton>())
            sideButton->OnButtonShown();
        return;
    }

    ButtonData* entry = Find(button);
    if (!entry || !button->IsActiveSelf())
        return;
    HideButton(*entry, animate, std::move(callback));
    // An immediate hide on behalf of Destroy has already destroyed the button by now.
    if (const Weak<SideMapButton> sideButton = button ? button->GetComponent<SideMapButton>() : nullptr)
        sideButton->OnButtonHidden();
}

void SideButtonsArea::HideButton(ButtonData& entry, bool animate, std::function<void()> callback)
{
    // Copied out of the entry, which the callback may empty.
    const Weak<SceneObject> button = entry.transform;
    auto finish = [this, button, callback = std::move(callback)] {
        // Searched anew, as the entry may have moved during the slide. An immediate hide also ends
        // a slide still under way here.
        if (ButtonData* hidden = Find(button))
            hidden->animFiber->Terminate();
        button->SetActive(false);
        if (callback)
            callback();
    };
    if (!animate)
        return finish();
    // The button keeps its room until it is out; only then do the others close up.
    entry.animFiber->Start(SlideOut(button, [this, finish] {
        finish();
        UpdateAllButtonPosition();
    }));
}

void SideButtonsArea::Remove(Weak<SceneObject> button, const std::function<void()>& callback)
{
    ButtonData& entry = Require(button);
    entry.animFiber->Terminate();
    // The slot number follows from the entry's address, so it is taken while the reference still
    // points into the vector.
    freedSlots.push_back(static_cast<std::size_t>(&entry - buttonDatas.data()));
    entry = {};
    button->Destroy();
    UpdateAllButtonPosition();
    // Last, when the slot is free and the others have moved up, so the callback may register a new
    // button.
    if (callback)
        callback();
}

// Two widths beyond the edge, from whichever column. A button that takes no room does not slide.
Vector3 SideButtonsArea::OffScreen(const ButtonData& entry) const
{
    // In an area 1000 wide, a button of width 100 with an inset of 120 rests at 380 and moves by
    // 320 to 700, which is 200 past the edge at 500.
    const float beyond = entry.size.x > 0 ? 2 * entry.size.x + entry.inset : 0;
    return entry.localPos + Vector3(beyond * static_cast<float>(entry.side), 0, 0);
}

Routine SideButtonsArea::SlideIn(Weak<SceneObject> button, std::function<void()> callback)
{
    const Vector3 from = OffScreen(Require(button));
    const Vector3 to = Require(button).localPos;
    co_yield FiberAnimation::MoveLocalTransform(button, from, to, animCurve, animTime);
    // The target was fixed at the start; other buttons may have come or gone since.
    UpdateAllButtonPosition();
    if (callback)
        callback();
}

Routine SideButtonsArea::SlideOut(Weak<SceneObject> button, std::function<void()> callback)
{
    const Vector3 to = OffScreen(Require(button));
    // Starts from where the button stands, so a slide in that is cut short does not jump.
    co_yield FiberAnimation::MoveLocalTransform(button, button->LocalPosition(), to, animCurve, animTime);
    if (callback)
        callback();
}

void SideButtonsArea::CheckButton(std::size_t slot)
{
    if (!buttonDatas[slot].transform || !buttonDatas[slot].isTicking)
        return;
    // Held apart from the slot, which the check or the change it makes may move or free.
    const Weak<SceneObject> button = buttonDatas[slot].transform;
    const Ref<Object> data = buttonDatas[slot].data;
    const std::shared_ptr<const Checker> checker = buttonDatas[slot].visibilityChecker;
    const bool visible = (*checker)(data);
    // The check itself may have removed the button.
    if (Find(button))
        UpdateButtonState(button, visible, true);
}

Routine SideButtonsArea::UpdateButtonsState()
{
    // Each button is checked once a second, each in its share of the second rather than all in one frame, which
    // would then take the time of every check.
    for (;;)
    {
        std::size_t slot = 0;
        // Waited here rather than in a routine of its own, so that a check that changes nothing allocates nothing.
        for (float passed = 0; passed < 1; passed += Time::DeltaTime())
        {
            const std::size_t count = buttonDatas.size();
            // With four buttons, slot 0 is due at once, and after half a second 0.5 * 4 + 1 = 3
            // slots are, so 1 and 2 follow. The count is read anew each frame, as buttons come and
            // go.
            const std::size_t due = std::min(count, static_cast<std::size_t>(passed * static_cast<float>(count)) + 1);
            for (; slot < due; ++slot)
                CheckButton(slot);
            co_yield NextFrame;
        }
        // Catches the slots that a long frame skipped: if the first frame takes over a second,
        // slots 1 to 3 of four are checked here.
        for (; slot < buttonDatas.size(); ++slot)
            CheckButton(slot);
    }
}

} // namespace fizzmere::map
