#pragma once

#include "analytics/client/IAnalytics.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class SceneObject;
template <class T>
class TypeBuilder;
} // namespace fizzmere

namespace fizzmere::ui {
class UIButton;
class UIElement;
class UILabel;
class UIVerticalListVariableHeightItems;
} // namespace fizzmere::ui

// A developer view that lists, newest first, every event that analytics logs while it is open, with its encoded and
// named parameters. Whoever shows it makes the view on a parent element, then the controller, and calls Show.
namespace fizzmere::analytics {

/// A header that folds its content in and out; it starts folded.
class EventFoldout : public Component
{
public:
    Event<bool> ValueChanged;

    bool Value() const { return value; }
    void SetValue(bool expanded);
    void SetText(const std::string& text);
    void Toggle() { SetValue(!value); }

    static void Describe(TypeBuilder<EventFoldout>& type);

    Weak<ui::UILabel> label;
    Weak<SceneObject> arrow;
    Weak<SceneObject> content;

protected:
    void OnCreated() override;

private:
    bool value = false;
};

/// One parameter, "id = value".
class EventParameterElement
{
public:
    explicit EventParameterElement(Weak<ui::UIElement> parent) : parent(std::move(parent)) {}

    void Show(const Parameter& parameter);
    const Weak<ui::UIElement>& Root() const { return root; }

private:
    Weak<ui::UIElement> parent;
    Weak<ui::UIElement> root;
    Weak<ui::UILabel> label;
};

/// One event: "number - name", folded over its encoded and named parameters.
class EventEntryElement
{
public:
    /// Made without a parent; the list adopts it.
    Weak<ui::UIElement> Initialize(const LoggedEvent& event, int number);
    const Weak<ui::UIElement>& Root() const { return root; }

    Event<> SizeChanged;

private:
    void AddTypeLabel(const std::string& text);
    /// Under a type label of this text, a row for each parameter.
    void AddParameterRows(const std::string& typeLabel, const std::vector<Parameter>& parameters);
    void Layout();

    Weak<ui::UIElement> root;
    Weak<ui::UIElement> ParametersContainer;
    Weak<EventFoldout> foldout;
    std::vector<Weak<ui::UIElement>> rows;
};

class EventView : public Object
{
public:
    Event<> OnClose;

    explicit EventView(Weak<ui::UIElement> parent) : parent(std::move(parent)) {}

    void Show();
    /// Takes the view off its parent.
    void Close();
    void SetEventCount(int count);
    /// Puts the entry at the top of the list.
    void AddEvent(const LoggedEvent& event, int number);

    const Weak<ui::UIElement>& Root() const { return root; }

private:
    void Relayout();

    Weak<ui::UIElement> parent;
    Weak<ui::UIElement> root;
    Weak<ui::UILabel> EventCountLabel;
    Weak<ui::UIButton> CloseButton;
    Weak<ui::UIVerticalListVariableHeightItems> EventList;
    /// Newest first.
    std::vector<std::unique_ptr<EventEntryElement>> entries;
};

class EventViewController : public Object
{
public:
    Event<> OnClose;

    EventViewController(Ref<EventView> view, Ref<IAnalytics> analytics)
        : view(std::move(view)), analytics(std::move(analytics))
    {}

    void Show();
    /// Stops listening and takes the view away; a second call does nothing.
    void Close();
    void AddEvent(const LoggedEvent& event);

    int EventCount() const { return eventCount; }

private:
    Ref<EventView> view;
    Ref<IAnalytics> analytics;
    int eventCount = 0;
    bool isShown = false;
};

void RegisterEventInspectorTypes(TypeModule& module);

} // namespace fizzmere::analytics
