#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/LifecycleBroadcaster.h"
#include "map/side_buttons/SideMapButton.h"

#include <functional>
#include <memory>
#include <vector>

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::map {

/// Two columns of feature buttons along the left and right edges of the UIElement on its object, each filled from
/// the top down by the buttons that are shown. A side whose buttons would run past the area's bottom goes on at the
/// top of a second column, further in from its edge, and so on. Buttons slide in from beyond the screen's edge and
/// out again, and are asked once a second, from Init on, whether they should show. A button is shown exactly while its
/// object is active.
///
/// A registered button stays its creator's until it is removed through Destroy; Clear only forgets the buttons.
class SideButtonsArea : public foundation::LifecycleBroadcaster
{
public:
    using Checker = std::function<bool(const Ref<Object>& data)>;

    float animTime = 0.3f;
    AnimationCurve animCurve;
    /// Between two buttons of a column, where a button's badge may reach past its own box; less, down to none, where
    /// the column would otherwise run past the area's bottom. Also between two columns of a side.
    float spacing = 0;

    Weak<ui::UIElement> AreaParentElement() const;

    /// Starts the once-a-second check, or starts it again.
    void Init();

    /// A button that is registered already keeps its first side, size, data and check, but is shown or hidden by
    /// this check at once all the same.
    void InitButton(const Weak<SceneObject>& button, SideMapButton::AreaSide side, Vector2 size,
                    const Ref<Object>& data, Checker visibilityChecker);
    void InitButton(const Weak<SceneObject>& button, SideMapButton::AreaSide side, Vector2 size,
                    Checker visibilityChecker);
    void InitButton(SideMapButton& button);

    // A button shown or hidden with `ticking` false stays so until somebody changes it. It must be registered.
    void Show(const Weak<SceneObject>& button, bool animate, bool ticking);
    void Hide(const Weak<SceneObject>& button, bool animate, bool ticking);

    /// What its check answers now, whether or not it shows; false for a button that is not registered.
    bool IsButtonVisible(const SideMapButton& button) const;

    template <class T>
    bool IsButtonVisible() const
    {
        for (const ButtonData& entry : buttonDatas)
            if (entry.transform && entry.transform->GetComponent<T>())
                return (*entry.visibilityChecker)(entry.data);
        return false;
    }

    template <class T>
    Weak<T> FindButton() const
    {
        for (const ButtonData& entry : buttonDatas)
            if (const Weak<T> found = entry.transform ? entry.transform->GetComponent<T>() : nullptr)
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<Weak<T>> FindButtons() const
    {
        std::vector<Weak<T>> found;
        for (const ButtonData& entry : buttonDatas)
            if (const Weak<T> button = entry.transform ? entry.transform->GetComponent<T>() : nullptr)
                found.push_back(button);
        return found;
    }

    /// Slides it out first if it shows and `animated` is set; the others close the gap once it is gone.
    void Destroy(const Weak<SceneObject>& button, bool animated, std::function<void()> callback = {});

    /// Stops every slide and the check, and forgets the buttons without destroying them.
    void Clear();
    void Stop();

    void UpdateAllButtonPosition();

    static void Describe(TypeBuilder<SideButtonsArea>& type);

private:
    struct ButtonData
    {
        int side = 0;
        Vector2 size;

        /// Empty in a freed slot.
        Weak<SceneObject> transform;
        Ref<Object> data;
        /// Shared, so that the check can hold it while it runs without copying what it captures.
        std::shared_ptr<const Checker> visibilityChecker;
        bool isTicking = true;
        Vector3 localPos;
        /// The column that it stands in, 0 at the edge, and how far that column stands in from the edge.
        int column = 0;
        float inset = 0;
        Ref<Fiber> animFiber;
    };

    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    ButtonData* Find(const Weak<SceneObject>& button);
    const ButtonData* Find(const Weak<SceneObject>& button) const;
    ButtonData& Require(const Weak<SceneObject>& button);
    float Gap(int side, int column, float height) const;
    void LayOutSide(int side, Vector2 extent);
    void UpdateButtonState(Weak<SceneObject> button, bool visible, bool animate, std::function<void()> callback = {});
    void HideButton(ButtonData& entry, bool animate, std::function<void()> callback);
    void Remove(Weak<SceneObject> button, const std::function<void()>& callback);
    Vector3 OffScreen(const ButtonData& entry) const;
    Routine SlideIn(Weak<SceneObject> button, std::function<void()> callback);
    Routine SlideOut(Weak<SceneObject> button, std::function<void()> callback);
    /// Runs the slot's check, if its button ticks, and shows or hides the button by it.
    void CheckButton(std::size_t slot);
    Routine UpdateButtonsState();

    /// Slots in registration order. A removal frees its slot, and the next registration takes the slot freed last.
    std::vector<ButtonData> buttonDatas;
    std::vector<std::size_t> freedSlots;
    mutable Weak<ui::UIElement> cachedAreaParentElement;
    Ref<Fiber> updateButtonsFiber;
};

} // namespace fizzmere::map
