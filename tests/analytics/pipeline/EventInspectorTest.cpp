/*
 * Checks the list of logged events that can be opened inside the game, using a view built under a
 * host object. From Show to Close the controller listens to the recording analytics, counts events
 * and passes them to the view. The tests read the result back from the labels on screen, after a
 * few frames where the list has to be laid out first.
 */
#include "analytics/pipeline/EventInspector.h"

#include "analytics/client/EventMock.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::analytics {
namespace {

struct EventInspector : ViewTest
{
    // The body runs after the member initialisers below, so the controller already exists and can
    // be subscribed to.
    EventInspector()
    {
        controller->OnClose.Subscribe([this] { ++closes; });
    }

    // Runs from a member initialiser, so it may use only what the base class has set up, here
    // views, and none of the members declared after host.
    Weak<SceneObject> MakeHost()
    {
        const Weak<SceneObject> object = SceneObject::Create("Host");
        object->AddComponent<ui::UIElement>()->SetSize({640, 960});
        views->ShowViewInstance(object->AddComponent<ui::UIView>());
        return object;
    }

    // Inactive children are included so that the text of a hidden part can be read too.
    static std::string TextOf(const SceneObject& object)
    {
        return object.GetComponentInChildren<ui::UILabel>(Inactive::Include)->Text();
    }

    /// The entries' headers, from the top.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> headers;
        const Weak<SceneObject> list = view->Root()->Owner()->FindDescendant("event-list");
        const Weak<SceneObject> rows = list->GetComponent<ui::UIVerticalListVariableHeightItems>()->ScrollRoot();
        std::vector<Weak<SceneObject>> cells = rows->Children();
        // Sorts by height, greatest y first, because y grows upwards and the order of the children
        // need not be the order on screen.
        std::ranges::sort(cells, std::greater{}, [](const Weak<SceneObject>& cell) { return cell->LocalPosition().y; });
        for (const Weak<SceneObject>& cell : cells)
            headers.push_back(TextOf(*cell->Find("foldout")));
        return headers;
    }

    std::string Count() const { return TextOf(*view->Root()->Owner()->FindDescendant("event-count-label")); }

    // The order of these members matters: the view is built on the host, and the controller on the
    // view and the analytics.
    Weak<SceneObject> host = MakeHost();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<EventView> view = New<EventView>(ui::GetElement(*host));
    Ref<EventViewController> controller = New<EventViewController>(view, analytics);
    int closes = 0;
};

TEST_F(EventInspector, ListsTheEventsLoggedWhileOpenNewestFirst)
{
    // Logged before Show, so it must not appear; the count starts at 0.
    analytics->LogEvent(EventMock{});
    controller->Show();
    EXPECT_EQ(Count(), "Events: 0");
    analytics->LogEvent(EventMock{});
    // The count is right at once, while the list entries are read only after two frames.
    EXPECT_EQ(Count(), "Events: 1");
    controller->AddEvent(
        {"globalState", {{"i_param1", 3}}, {{"isFullGlobalState", true}, {"userId", std::string("u-1")}}});
    Step(2);
    EXPECT_EQ(Count(), "Events: 2");
    // Numbers follow the order of arrival, so the newest event has the highest one and stands at
    // the top.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"2 - globalState", "1 - AnalyticsMockEvent"}));

    // The newest entry unfolds into its encoded, then its named parameters.
    const Weak<SceneObject> newest = view->Root()->Owner()->FindDescendant("foldout");
    // FindDescendant returns one foldout among several; this makes sure it is the newest before
    // the rest relies on it.
    ASSERT_EQ(TextOf(*newest), "2 - globalState");
    const Weak<EventFoldout> foldout = newest->GetComponent<EventFoldout>();
    EXPECT_FALSE(foldout->Value());
    EXPECT_FALSE(foldout->content->IsActiveSelf());
    foldout->Toggle();
    Step(2);
    std::vector<std::string> rows;
    for (const Weak<ui::UILabel>& label : foldout->content->GetComponentsInChildren<ui::UILabel>())
        rows.push_back(label->Text());
    // Encoded parameters come first, then the named ones, with the boolean shown as "True".
    EXPECT_EQ(rows, (std::vector<std::string>{"Encoded:", "i_param1 = 3", "Named:", "isFullGlobalState = True",
                                              "userId = u-1"}));
    SaveScreenshot("event-inspector");
}

TEST_F(EventInspector, CloseStopsListeningOnce)
{
    controller->Show();
    analytics->LogEvent(EventMock{});
    // Held weakly and fetched before closing, so that the check below can see the object's
    // destruction as an empty reference.
    const Weak<SceneObject> root = view->Root()->Owner();
    controller->Close();
    // A second Close must raise no second OnClose.
    controller->Close();
    EXPECT_EQ(closes, 1);
    Step(2);
    EXPECT_FALSE(root);
    analytics->LogEvent(EventMock{});
    // Still 1: the event logged after closing did not arrive.
    EXPECT_EQ(controller->EventCount(), 1);

    // The view's close button closes it too.
    const auto again = New<EventViewController>(New<EventView>(ui::GetElement(*host)), analytics);
    int closed = 0;
    again->OnClose.Subscribe([&] { ++closed; });
    again->Show();
    const Weak<SceneObject> button = host->FindDescendant("close-button");
    // Raises the click directly, so no touch position or layout is involved.
    button->GetComponent<ui::UIButton>()->Clicked.Raise(*button->GetComponent<ui::UIButton>());
    EXPECT_EQ(closed, 1);
    analytics->LogEvent(EventMock{});
    EXPECT_EQ(again->EventCount(), 0);
}

} // namespace
} // namespace fizzmere::analytics
