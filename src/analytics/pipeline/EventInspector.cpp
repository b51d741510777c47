#include "analytics/pipeline/EventInspector.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

using ui::GetElement;
using ui::UIElement;

namespace {

constexpr float HeaderHeight = 52;
constexpr float RowHeight = 34;
/// The "parameter-type" style of the "Encoded:" and "Named:" labels.
constexpr Color ParameterTypeColor{1.0f, 0.79f, 0.16f, 1.0f};

Weak<SceneObject> Clone(std::string_view layout)
{
    const std::string path = fmt::format("Views/{}", layout);
    return Instantiate(Resources::Require<SceneObject>(path));
}

/// A named element of a cloned layout, which must exist.
template <class T>
Weak<T> Query(const SceneObject& root, std::string_view name)
{
    const Weak<SceneObject> found = root.FindDescendant(name);
    const Weak<T> component = found ? found->GetComponent<T>() : nullptr;
    if (!component)
        throw Error(ErrorKind::NullReference, fmt::format("The layout {} has no element \"{}\"", root.Name(), name));
    return component;
}

std::string ValueText(const Any& value)
{
    return value.ToString();
}

} // namespace

void RegisterEventInspectorTypes(TypeModule& module)
{
    module.Add<EventFoldout>();
}

void EventFoldout::Describe(TypeBuilder<EventFoldout>& type)
{
    type.Name("VelmoraModules.Analytics.EventFoldout")
        .Base<Component>()
        .Field("label", &EventFoldout::label)
        .Field("arrow", &EventFoldout::arrow)
        .Field("content", &EventFoldout::content);
}

void EventFoldout::OnCreated()
{
    if (const Weak<ui::UIButton> button = Owner()->GetComponent<ui::UIButton>())
        button->Clicked.Subscribe(this, [this](ui::UIButton&) { Toggle(); });
}

void EventFoldout::SetValue(bool expanded)
{
    if (expanded == value)
        return;
    value = expanded;
    if (content)
        content->SetActive(value);
    if (arrow)
        arrow->SetLocalEulerAngles({0, 0, value ? -90.0f : 0.0f});
    ValueChanged.Raise(value);
}

void EventFoldout::SetText(const std::string& text)
{
    label->SetText(text);
}

void EventParameterElement::Show(const Parameter& parameter)
{
    const Weak<SceneObject> clone = Clone("VelmoraAnalytics/EventParameterElement");
    clone->SetParent(parent->Owner(), Keep::Local);
    clone->SetLayerRecursively(parent->Owner()->Layer());
    root = GetElement(*clone);
    label = Query<ui::UILabel>(*clone, "label");
    label->SetText(fmt::format("{} = {}", parameter.id, ValueText(parameter.value)));
}

Weak<UIElement> EventEntryElement::Initialize(const LoggedEvent& event, int number)
{
    const Weak<SceneObject> clone = Clone("VelmoraAnalytics/EventEntryElement");
    root = GetElement(*clone);
    ParametersContainer = Query<UIElement>(*clone, "parameters-container");
    foldout = Query<EventFoldout>(*clone, "foldout");
    foldout->SetText(fmt::format("{} - {}", number, event.name));
    foldout->content = ParametersContainer->Owner();
    ParametersContainer->Owner()->SetActive(false);

    AddParameterRows("Encoded:", event.encodedParameters);
    AddParameterRows("Named:", event.namedParameters);
    foldout->ValueChanged.Subscribe([this](bool) {
        Layout();
        SizeChanged.Raise();
    });
    Layout();
    return root;
}

void EventEntryElement::AddTypeLabel(const std::string& text)
{
    // A parameter row whose label carries the "parameter-type" style.
    EventParameterElement element(ParametersContainer);
    element.Show({});
    const Weak<ui::UILabel> label = Query<ui::UILabel>(*element.Root()->Owner(), "label");
    label->SetText(text);
    label->SetColor(ParameterTypeColor);
    rows.push_back(element.Root());
}

void EventEntryElement::AddParameterRows(const std::string& typeLabel, const std::vector<Parameter>& parameters)
{
    AddTypeLabel(typeLabel);
    for (const Parameter& parameter : parameters)
    {
        EventParameterElement element(ParametersContainer);
        element.Show(parameter);
        rows.push_back(element.Root());
    }
}

void EventEntryElement::Layout()
{
    const bool expanded = foldout->Value();
    const float height = HeaderHeight + (expanded ? RowHeight * static_cast<float>(rows.size()) + 6 : 0);
    const float width = root->Size().x;
    root->SetSize({width, height});
    foldout->Owner()->SetLocalPosition({0, height / 2 - HeaderHeight / 2, 0});
    ParametersContainer->SetSize({width, height - HeaderHeight});
    ParametersContainer->Owner()->SetLocalPosition({0, -HeaderHeight / 2, 0});
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->Owner()->SetLocalPosition(
            {0, (height - HeaderHeight) / 2 - RowHeight * (static_cast<float>(i) + 0.5f), 0});
}

void EventView::Show()
{
    const Weak<SceneObject> clone = Clone("VelmoraAnalytics/EventView");
    root = GetElement(*clone);
    EventCountLabel = Query<ui::UILabel>(*clone, "event-count-label");
    CloseButton = Query<ui::UIButton>(*clone, "close-button");
    EventList = Query<ui::UIVerticalListVariableHeightItems>(*clone, "event-list");
    clone->SetParent(parent->Owner(), Keep::Local);
    clone->SetLayerRecursively(parent->Owner()->Layer());
    CloseButton->Clicked.Subscribe(this, [this](ui::UIButton&) { OnClose.Raise(); });
}

void EventView::Close()
{
    if (root)
        root->Owner()->Destroy();
}

void EventView::SetEventCount(int count)
{
    if (!EventCountLabel)
        return;
    EventCountLabel->SetText(fmt::format("Events: {}", count));
}

void EventView::AddEvent(const LoggedEvent& event, int number)
{
    if (!root)
        return;
    auto entry = std::make_unique<EventEntryElement>();
    const Weak<UIElement> element = entry->Initialize(event, number);
    element->Owner()->SetParent(root->Owner(), Keep::Local);
    element->Owner()->SetActive(false);
    entry->SizeChanged.Subscribe(this, [this] { Relayout(); });
    entries.insert(entries.begin(), std::move(entry));
    Relayout();
}

void EventView::Relayout()
{
    const Weak<SceneObject> scrollRoot = EventList->ScrollRoot();
    std::vector<Weak<SceneObject>> cells;
    for (int i = scrollRoot->ChildCount(); i-- > 0;)
        cells.push_back(scrollRoot->Child(i));
    for (const Weak<SceneObject>& cell : cells)
        cell->SetParent(root->Owner(), Keep::Local);

    EventList->BeginAdding();
    for (const std::unique_ptr<EventEntryElement>& entry : entries)
    {
        const Weak<UIElement> element = entry->Root();
        element->Owner()->SetActive(true);
        EventList->AddToContent(element, false);
    }
    EventList->EndAdding();
}

void EventViewController::Show()
{
    if (isShown)
        return;
    isShown = true;
    view->Show();
    view->OnClose.Subscribe(this, &EventViewController::Close);
    analytics->EventLogged.Subscribe(this, &EventViewController::AddEvent);
}

void EventViewController::Close()
{
    if (!isShown)
        return;
    isShown = false;
    analytics->EventLogged.Unsubscribe(this, &EventViewController::AddEvent);
    view->OnClose.Unsubscribe(this, &EventViewController::Close);
    view->Close();
    OnClose.Raise();
}

void EventViewController::AddEvent(const LoggedEvent& event)
{
    ++eventCount;
    view->SetEventCount(eventCount);
    view->AddEvent(event, eventCount);
}

} // namespace fizzmere::analytics
