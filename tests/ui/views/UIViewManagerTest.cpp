/*
 * Drives the view manager through showing, stacking, fading, pooling and closing, and checks the
 * order in which views hear of it. The test views append their hooks to one shared string, which
 * the tests take and compare. The fixture registers the view types and their templates first,
 * since a view is built from the template that carries its type's name. Most steps are spread over
 * frames, so a test lets the views settle before it looks at the outcome.
 */
#include "ui/views/UIViewManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "tests/support/Widgets.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/ViewReporter.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIWidget.h"

#include <functional>

namespace fizzmere::ui {
namespace {

using testing::ElementsAre;

// Shared by all the views and event handlers here, so the order of its words is the order of the
// calls across views.
std::string calls;

// Empties the string as it reads it, so each check sees only what happened since the one before.
std::string TakeCalls()
{
    return std::exchange(calls, "");
}

/// Notes its hooks under its first parameter.
struct Page : UIView
{
    // A view shown without parameters leaves the name empty and notes only ".load" and the like,
    // which is how an overlay appears in the expected strings.
    void Note(const std::string& hook) { calls += Parameter(0).ToString() + "." + hook + " "; }
    void ViewLoad(const ViewParameters&) override
    {
        Note("load");
        // Closing from within the load hook is the earliest a view can ask for it here; the result
        // 1 must still reach the state.
        if (Parameter(0) == Any("brief"))
            Close(1);
    }
    void ViewUnload() override { Note("unload"); }
    void ViewWillAppear() override { Note("willAppear"); }
    void ViewDidAppear() override { Note("didAppear"); }
    void ViewWillDisappear() override { Note("willDisappear"); }
    void ViewDidDisappear() override { Note("didDisappear"); }
    void ViewGotFocus() override { Note("gotFocus"); }
    void ViewLostFocus() override { Note("lostFocus"); }
    // The payload is the ID of the button that called, so the template's Done button closes its
    // page with 7.
    void OnDone(const UIEvent& event) { Close(event.payload); }
};

// A type of its own because templates and pools go by type. Its template sets no pooling amount,
// so its pool keeps no closed view.
struct Banner : Page
{};

struct Nest : Page
{};

/// A view inside another view's tree, which notes its focus under its label.
struct InnerView : UIView
{
    std::string label;
    void ViewGotFocus() override { calls += label + ".gotFocus "; }
    void ViewLostFocus() override { calls += label + ".lostFocus "; }
};

class Views : public ViewTest
{
protected:
    // The names added here are the ones the templates use for their components, and "OnDone" must
    // be registered for the button to find it by name. Page keeps one closed view in its pool,
    // which many tests rely on when they expect the same object again.
    Views()
    {
        TypeModule& module = TypeRegistry::Global().Module("Test");
        module.Add<Page>("Page").Base<UIView>().Method("OnDone", &Page::OnDone);
        module.Add<Banner>("Banner").Base<Page>();
        module.Add<Nest>("Nest").Base<Page>();
        module.Add<InnerView>("InnerView").Base<UIView>().Field("label", &InnerView::label);
        Resources::Override("Views/Banner.template", R"({"UIElement": {"size": [640, 960]}, "Banner": {}})");
        Resources::Override("Views/Page.template", R"({
            "UIElement": {"size": [640, 960]}, "Page": {"poolingAmount": 1},
            "#Done": {"UIElement": {"size": [100, 100]}, "UITextureQuad": {},
                      "UIButton": {"receiver": "#", "methodName": "OnDone", "ID": 7, "clickOnEscapeKey": true}}})");
    }

    // Returns the state rather than the view, because the state still tells the result after the
    // view has closed.
    Ref<UIViewState> Show(std::string name)
    {
        const Ref<UIViewState> state = views->ShowView<Page>({std::move(name)});
        SettleViews();
        return state;
    }

    // Lists the stack from the bottom up as name and layer, such as "A20 B21 " for B lying over A.
    std::string Stack() const
    {
        std::string text;
        for (int i = 0; i < views->StackCount(); ++i)
            text += views->GetAtIndex(i)->Parameter(0).ToString() +
                    std::to_string(views->GetAtIndex(i)->Owner()->Layer()) + " ";
        return text;
    }
};

TEST_F(Views, AViewOverAnotherTakesFocusAndInputAndGivesThemBack)
{
    const auto a = Show("A");
    // Puts A's button at height 480 + 200 = 680 on the screen, clear of B's button in the centre,
    // so that the two can be tapped apart.
    a->View()->Owner()->Find("Done")->SetLocalPosition({0, 200, 0});
    TakeCalls();
    const auto b = Show("B");
    EXPECT_EQ(TakeCalls(), "B.load A.lostFocus B.willAppear B.gotFocus B.didAppear ");
    EXPECT_EQ(Stack(), "A20 B21 ");
    StepSeconds(0.3f);
    // This is A's white button seen through the shade under B, a quarter as bright as it would be
    // on top.
    EXPECT_THAT(CaptureScreen().At(320, 680), IsRgb(64, 64, 64));

    // The tap lands on A's button, but B holds the input, so nothing is called.
    Tap({320, 680});
    EXPECT_EQ(TakeCalls(), "");
    Tap("Done");
    RunToEnd(b->WaitForClose());
    EXPECT_EQ(TakeCalls(), "B.willDisappear B.lostFocus B.didDisappear B.unload A.gotFocus ");
    EXPECT_TRUE(b->ClosedWith(7));
    EXPECT_FALSE(a->HasClosed());
    // The pool keeps one closed page, so C is shown in the view that B has just left.
    EXPECT_TRUE(Show("C")->View() == b->View());
}

TEST_F(Views, FocusReachesTheViewsInsideAViewsTreeInTreeOrderButNotThoseSwitchedOff)
{
    // Covers a view two plain levels down, a view inside another inner view, and one that is
    // switched off. Row and Cell hold no view and must not stop the walk from reaching Deeper.
    Resources::Override("Views/Nest.template", R"({
        "UIElement": {"size": [640, 960]}, "Nest": {},
        "#Board": {"#Row": {"#Cell": {}}, "#Deep": {"#Deeper": {"InnerView": {"label": "deeper"}}}},
        "#Second": {"InnerView": {"label": "second"}, "#Below": {"InnerView": {"label": "below"}}},
        "#Off": {"active": false, "InnerView": {"label": "off"}},
        "#Last": {"InnerView": {"label": "last"}}})");
    const auto nest = views->ShowView<Nest>({"N"});
    SettleViews();
    EXPECT_EQ(TakeCalls(), "N.load N.willAppear N.gotFocus deeper.gotFocus second.gotFocus below.gotFocus "
                           "last.gotFocus N.didAppear ");

    // A view shown over it takes the focus from the whole tree, and gives it back.
    nest->View()->Owner()->Find("Second")->SetSiblingIndex(0);
    const auto over = Show("O");
    // Second was moved in front of Board, so its branch now comes first: the order is that of the
    // tree as it stands, not as it was loaded. The outer view comes before its inner ones when
    // losing focus too.
    EXPECT_EQ(TakeCalls(), "O.load N.lostFocus second.lostFocus below.lostFocus deeper.lostFocus last.lostFocus "
                           "O.willAppear O.gotFocus O.didAppear ");
    over->View()->Close();
    RunToEnd(over->WaitForClose());
    // Only the end is compared, because the closing hooks of O come before it.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("N.gotFocus second.gotFocus below.gotFocus deeper.gotFocus "
                                               "last.gotFocus "));
}

TEST_F(Views, ATapRaisesTheButtonsEventsAndNamesItInTheAnalytics)
{
    // Stands in for the application's focus events, so that the test can raise them by hand.
    struct FocusEvents : IAppFocusChangeEvents
    {
        Event<>& ApplicationLostFocus() override { return lost; }
        Event<>& ApplicationGainedFocus() override { return gained; }
        Event<> lost, gained;
    };
    const auto log = New<RecordingAnalytics>();
    const auto focus = New<FocusEvents>();
    const auto reporter = New<ViewReporter>(*views, log, *focus);
    const auto button = Show("A")->View()->Owner()->GetComponentInChildren<UIButton>();
    button->PressedDown.Subscribe([](UIButton&) { calls += "down "; });
    button->ButtonReleased.Subscribe([](UIButton&) { calls += "up "; });
    button->Clicked.Subscribe([](UIButton&) { calls += "clicked "; });
    focus->gained.Raise();
    // Seven seconds pass with the application in focus and 300 without. Only the first part may
    // count as time the view was open.
    Time::Skip(7);
    focus->lost.Raise();
    Time::Skip(300);
    focus->gained.Raise();

    TakeCalls();
    Tap("Done");
    // The tap itself gives the first down and up. The click then gives its own pair, with the
    // receiver called between Clicked and the last up, which is why the view starts to close
    // before that up.
    EXPECT_EQ(TakeCalls(), "down up down clicked A.willDisappear A.lostFocus up ");
    EXPECT_EQ(log->Last("viewClosed").Get("ViewButton").ToString(), "OnDone");
    EXPECT_EQ(log->Last("viewClosed").Get("SecondsOpen").ToString(), "7");
}

TEST_F(Views, ACloseWithoutAResultReadsZeroButIsNoResult)
{
    const auto kept = Show("A");
    const auto silent = Show("B");
    const auto forced = Show("C");
    // B closes while C still lies over it, and without a result.
    silent->View()->Close();
    TakeCalls();
    // The list names the views to keep, so A stays and C is closed by force.
    views->CloseAll({kept->View()});
    // B is already closing when C goes, yet it still gets the focus for a moment before A does.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("B.gotFocus B.didDisappear B.unload A.gotFocus "));
    for (const auto& state : {silent, forced})
    {
        // The result reads as 0 for want of a value, so only HasResult and ClosedWith can tell
        // this from a view that really closed with 0.
        EXPECT_EQ(state->ClosingResult(), Any(0));
        EXPECT_FALSE(state->HasResult() || state->ClosedWith(0));
    }
    EXPECT_TRUE(Show("brief")->ClosedWith(1));
}

TEST_F(Views, OnlyTheLastOfTwoSwitchesShowsAndSlowFramesStretchTheFade)
{
    Show("A");
    TakeCalls();
    // Both switches are asked for before a frame has run. B is replaced before it is loaded, so
    // none of its hooks may appear below.
    views->FadeAndSwitchView<Page>({"B"});
    views->FadeAndSwitchView<Page>({"C"});
    EXPECT_TRUE(UICamera::InputDisabled());
    EXPECT_NEAR(RunToEnd(views->WaitForFadeDown(), 0.1f), 10, 1);
    EXPECT_THAT(CaptureScreen().At(320, 480), IsRgb(0, 0, 0));

    RunToEnd(views->WaitForFadeAndSwitch());
    // A is unloaded before C is loaded, so the two are never on the stack together.
    EXPECT_EQ(TakeCalls(),
              "A.willDisappear A.lostFocus A.didDisappear A.unload C.load C.willAppear C.gotFocus C.didAppear ");
    EXPECT_THAT(CaptureScreen().At(320, 480), IsRgb(255, 255, 255));
    EXPECT_FALSE(UICamera::InputDisabled());
}

// A view shown without a fade has left the fill as it was made, black; the screen shows the view all the same.
TEST_F(Views, AFadeAwayFromAViewShownWithoutAFadeStartsFromThatView)
{
    Show("A");
    views->FadeAndSwitchView<Page>({"B"});
    Step(2);
    EXPECT_GT(CaptureScreen().At(320, 480).r, 200) << "the screen went black at once";

    // Nine frames in, the white button must be on its way to black: darker than at the start, but
    // not yet at the end.
    Step(7);
    const int halfway = CaptureScreen().At(320, 480).r;
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 200);
    RunToEnd(views->WaitForFadeDown());
    EXPECT_THAT(CaptureScreen().At(320, 480), IsRgb(0, 0, 0));
}

// Whoever waits for the new screen to take input, such as a player's script, must not take the end of the fade for it.
TEST_F(Views, ASwitchRunsOnUntilItsViewHasHeardThatItAppeared)
{
    Show("A");
    views->FadeAndSwitchView<Page>({"B"});
    // Stops at the first frame in which the fade is over, which is one frame before the switch is.
    ASSERT_TRUE(StepUntil([&] { return !views->IsFading(); }));
    EXPECT_TRUE(views->IsSwitching());
    // Taking the calls here also clears them, so the check after the next step sees that frame
    // alone.
    EXPECT_EQ(TakeCalls().find("B.didAppear"), std::string::npos);

    Step();
    EXPECT_FALSE(views->IsSwitching());
    EXPECT_EQ(TakeCalls(), "B.didAppear ");
}

TEST_F(Views, LayerNumbersAreReusedAndNeverRunOut)
{
    const auto a = Show("A");
    auto top = Show("B");
    // Shows each new B before closing the old one, so the new one has to lie a layer higher. The
    // loop pushes the top to layer 30 while only A and one B stay open.
    const auto climb = [&] {
        while (top->View()->Owner()->Layer() < 30)
            std::exchange(top, Show("B"))->View()->Close(0);
        SettleViews();
    };
    climb();
    const auto c = Show("C");
    // The numbers close up again from 20 when C is shown, and the order of the views is kept.
    EXPECT_EQ(Stack(), "A20 B21 C22 ");
    views->MoveViewBelowOtherView(*c->View(), *a->View());
    EXPECT_EQ(Stack(), "C20 A21 B22 ");

    climb();
    // After the second climb it is a move, not a showing, that has to bring the numbers back down.
    views->MoveViewToTop(*a->View());
    EXPECT_EQ(Stack(), "C20 B21 A22 ");
    // The back key clicks the Done button of the top view, so A closes and the others stay.
    PressBack();
    SettleViews();
    EXPECT_EQ(Stack(), "C20 B21 ");
}

TEST_F(Views, AViewFollowsTheScreenItsSafeAreaAndTheBottomZone)
{
    const Ref<UIView> view = Show("A")->View();
    Screen::Resize(640, 1400);
    Screen::SetInsets({.top = 100});
    Step();
    // The inset takes 100 off the top: 1400 - 100 = 1300. The view's centre then lies at 650,
    // counted from the bottom of the screen.
    EXPECT_THAT(view->GetElementSize(), IsAt(640, 1300));
    EXPECT_THAT(view->ViewCamera()->WorldToScreenPoint({}), IsAt(320, 650));

    views->SetBottomViewZoneHeight(200);
    Step();
    // The view now lies between 200 and 1300, and the middle of that is 750.
    EXPECT_THAT(view->ViewCamera()->WorldToScreenPoint({}), IsAt(320, 750));

    // The height stays 960 and the width follows the screen's shape: 960 * 2000 / 1000 = 1920.
    EXPECT_THAT(view->CalculateViewSizeForScreen({2000, 1000}), IsAt(1920, 960));
    view->maxAjustedWidth = 1200;
    // The limit holds the width at 1200, and the height shrinks with it to 600 to keep the shape.
    EXPECT_THAT(view->CalculateViewSizeForScreen({2000, 1000}), IsAt(1200, 600));
    view->fillToAspect = true;
    // Now the template's width of 640 is what stays, and the height follows: 640 / 2 = 320.
    EXPECT_THAT(view->CalculateViewSizeForScreen({2000, 1000}), IsAt(640, 320));
}

TEST_F(Views, AViewShownAgainOnTheSameScreenKeepsItsWidgetsMeshesAndFollowsAChangedOne)
{
    const Ref<UIView> view = Show("A")->View();
    const auto quad = view->Owner()->GetComponentInChildren<UIWidget>();
    ASSERT_TRUE(quad);
    int fills = 0;
    quad->OnPostFill.Subscribe([&fills](MeshData&) { ++fills; });
    // Closes the view, changes the screen while it waits in the pool, and shows it again. The
    // count is reset just before the showing, so only fills caused by that showing are counted.
    const auto showAgain = [&](std::string name, const std::function<void()>& meanwhile) {
        view->Close();
        SettleViews();
        meanwhile();
        Step();
        fills = 0;
        EXPECT_TRUE(Show(std::move(name))->View() == view);
    };

    showAgain("B", [] {});
    // Nothing about the screen has changed, so the mesh from the first showing is used as it is.
    EXPECT_EQ(fills, 0);

    showAgain("C", [] { Screen::Resize(640, 1400); });
    EXPECT_THAT(view->GetElementSize(), IsAt(640, 1400));
    EXPECT_GT(fills, 0);

    showAgain("D", [] { Screen::SetInsets({.top = 100}); });
    EXPECT_THAT(view->GetElementSize(), IsAt(640, 1300));
    TakeCalls();
}

TEST_F(Views, AWaitingViewPreparedAheadIsShownWithoutFillingAgain)
{
    // The resize comes before the view is made, so a view laid out for the old 960 would fail the
    // size check below.
    Screen::Resize(640, 1400);
    views->Pools().Prepare(TypeOf<Page>());
    const Weak<UIView> waiting = views->Pools().Waiting(TypeOf<Page>());
    ASSERT_TRUE(waiting);
    UIViewLayer::PrepareAhead(*waiting);
    EXPECT_FALSE(waiting->Owner()->IsActiveSelf());
    EXPECT_THAT(waiting->GetElementSize(), IsAt(640, 1400));
    // The waiting view is switched off, and a plain search would pass over its widgets.
    const auto quad = waiting->Owner()->GetComponentInChildren<UIWidget>(Inactive::Include);
    EXPECT_FALSE(quad->IsMarkedForChange());

    int fills = 0;
    quad->OnPostFill.Subscribe([&fills](MeshData&) { ++fills; });
    // The showing must take this very view; otherwise the zero fills would say nothing about the
    // preparation.
    EXPECT_TRUE(Show("A")->View() == waiting);
    EXPECT_EQ(fills, 0);
    TakeCalls();
}

TEST_F(Views, AnOverlayStaysWithItsLatestUser)
{
    const auto a = Show("A");
    const Weak<Banner> banner = a->View()->ObtainOverlay<Banner>();
    const auto b = Show("B");
    // Both views get the same banner, and the last to ask becomes its user.
    EXPECT_TRUE(b->View()->ObtainOverlay<Banner>() == banner);
    views->MoveViewBelowOtherView(*b->View(), *a->View());
    // B now lies at the bottom on layer 20, and the banner goes down with it although A is above.
    EXPECT_EQ(banner->Owner()->Layer(), 20);

    b->View()->Close();
    SettleViews();
    // With B gone the banner returns to A, which has kept layer 21.
    EXPECT_EQ(banner->Owner()->Layer(), 21);
    a->View()->Close();
    SettleViews();
    // The nameless hooks are the banner's. It closes with its last user, after A has disappeared
    // and before A is unloaded.
    EXPECT_THAT(TakeCalls(), testing::EndsWith("A.didDisappear .willDisappear .didDisappear .unload A.unload "));
    EXPECT_FALSE(banner || views->FindOverlay<Banner>());
}

TEST_F(Views, APoolThatIsRemovedGoesWithItsLastViewAndLeavesNothing)
{
    Show("A")->View()->Close();
    SettleViews();
    const Weak<UIView> view = Show("B")->View();
    // B is still open here, so the pool has to live on until B closes; after that not even a
    // switched-off page or an empty layer may be left.
    views->Pools().RemoveViewFromPooling(TypeOf<Page>());
    EXPECT_TRUE(views->Pools().HasViewInStaticPool(TypeOf<Page>()));
    view->Close();
    SettleViews();
    EXPECT_FALSE(Scene::FindComponent<Page>(Inactive::Include) || Scene::FindComponent<UIViewLayer>());
    // The fixture sets up no template for the plain UIView, so showing one throws.
    EXPECT_THROW(views->ShowView<UIView>(), Error);
}

TEST_F(Views, TheViewWaitingInAPoolIsTheOneShownNextAndStaysOffUntilThen)
{
    EXPECT_FALSE(views->Pools().Waiting(TypeOf<Banner>()));
    views->Pools().Prepare(TypeOf<Page>());
    const Weak<UIView> waiting = views->Pools().Waiting(TypeOf<Page>());
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->Owner()->IsActiveSelf());

    EXPECT_TRUE(Show("A")->View() == waiting);
    // The pool would make a new one for the next showing.
    EXPECT_FALSE(views->Pools().Waiting(TypeOf<Page>()));
    waiting->Close();
    SettleViews();
    EXPECT_TRUE(views->Pools().Waiting(TypeOf<Page>()) == waiting);
}

// Read ahead, it is what the first showing copies, though its file changes meanwhile; nothing is made before that.
TEST_F(Views, ATemplateReadAheadIsTheOneShownAndMakesNothingUntilThen)
{
    views->Pools().ReadTemplate(TypeOf<Page>());
    EXPECT_FALSE(views->Pools().HasViewInStaticPool(TypeOf<Page>()));
    EXPECT_TRUE(Scene::FindComponents<Page>(Inactive::Include).empty());

    Resources::Override("Views/Page.template", R"({"UIElement": {"size": [640, 960]}, "Page": {}})");
    // The template set just above has no Done, so finding one proves that the view was copied from
    // the text read earlier.
    EXPECT_TRUE(Show("A")->View()->Owner()->Find("Done"));
    TakeCalls();
}

TEST_F(Views, AViewReservedForAPoolThatKeepsNoneIsShownNextOrLetGo)
{
    ViewPools& pools = views->Pools();
    pools.Reserve(TypeOf<Banner>());
    const Weak<UIView> reserved = pools.Waiting(TypeOf<Banner>());
    ASSERT_TRUE(reserved);
    EXPECT_FALSE(reserved->Owner()->IsActiveSelf());
    // A second reserve adds nothing while the first is still waiting.
    pools.Reserve(TypeOf<Banner>());
    EXPECT_EQ(Scene::FindComponents<Banner>(Inactive::Include).size(), 1u);

    const Ref<UIViewState> shown = views->ShowView<Banner>({std::string("B")});
    SettleViews();
    EXPECT_TRUE(shown->View() == reserved);
    shown->View()->Close();
    SettleViews();
    // The pool of this type keeps none, so the view is destroyed once it has closed.
    EXPECT_FALSE(reserved);

    // A reserve that no showing took goes, and a pool that keeps one keeps it.
    pools.Reserve(TypeOf<Banner>());
    pools.Prepare(TypeOf<Page>());
    const Weak<UIView> spare = pools.Waiting(TypeOf<Banner>());
    const Weak<UIView> kept = pools.Waiting(TypeOf<Page>());
    // The same call treats the two pools differently: Banner's view is beyond what its pool keeps,
    // while Page's is the one it is meant to hold.
    pools.DropSpares(TypeOf<Banner>());
    pools.DropSpares(TypeOf<Page>());
    SettleViews();
    EXPECT_FALSE(spare || pools.Waiting(TypeOf<Banner>()));
    EXPECT_TRUE(kept && pools.Waiting(TypeOf<Page>()) == kept);
    TakeCalls();
}

TEST_F(Views, AViewThatClosesWhileItAppearsIsAnnouncedInOrder)
{
    // Closes the view in the middle of the event. The second handler must still hear that the view
    // was shown, and the closing hooks may start only after gotFocus; didAppear is left out.
    views->ViewWillAppear.Subscribe([](UIView& view) { view.Close(); });
    views->ViewWillAppear.Subscribe([](UIView&) { calls += "shown "; });
    views->ViewWillDisappear.Subscribe([](UIView&) { calls += "closed "; });
    EXPECT_TRUE(Show("A")->HasClosed());
    EXPECT_EQ(TakeCalls(), "A.load A.willAppear shown A.gotFocus A.willDisappear closed A.lostFocus A.didDisappear "
                           "A.unload ");
}

TEST_F(Views, AButtonWhoseReceiverFailsIsStillReleased)
{
    const auto button = Show("A")->View()->Owner()->GetComponentInChildren<UIButton>();
    // No method of this name is registered, so the click ends in one logged error, and the release
    // must come all the same.
    button->methodName = "Misspelled";
    // Goes up on a press and down on a release, so it ends at 0 only if the two are balanced.
    int presses = 0;
    button->PressedDown.Subscribe([&](UIButton&) { ++presses; });
    button->ButtonReleased.Subscribe([&](UIButton&) { --presses; });
    button->Owner()->SendMessage("OnClick");
    EXPECT_EQ(EngineLog::TakeEscapedErrors().size(), 1u);
    EXPECT_EQ(presses, 0);
}

TEST_F(Views, AButtonThatWasHeldWhenItsViewClosedRestsInTheNextShow)
{
    const auto button = Show("A")->View()->Owner()->GetComponentInChildren<UIButton>();
    // Without a method the click no longer closes the page, so the button can stay held.
    button->methodName.clear();
    button->clickType = UIButton::ClickType::Hold;
    button->pressSpeedCurve = AnimationCurve::Linear(0, 4, 1, 4);
    int fired = 0;
    button->Clicked.Subscribe([&](UIButton&) { ++fired; });

    Input::PostMouseMove({320, 480});
    Input::PostMouseButton(MouseButton::Left, true);
    Step(2);
    // The view goes away while the mouse is down, and the release comes only afterwards, when the
    // button can no longer be counted on to hear it.
    views->CloseAll();
    Input::PostMouseButton(MouseButton::Left, false);
    Step(2);
    views->ShowView<Banner>();
    SettleViews();
    Show("B");
    StepSeconds(1);
    // The pooled page returns with the same button and the same handler. The one click is from the
    // first press; a button that still thought itself held would add more during this second.
    EXPECT_EQ(fired, 1);
}

TEST_F(Views, AHeldButtonRepeatsOnlyWhileItIsReallyHeld)
{
    const auto button = Show("A")->View()->Owner()->GetComponentInChildren<UIButton>();
    int fired = 0;
    button->receiver = nullptr;
    button->clickType = UIButton::ClickType::Hold;
    // The curve stays at 4 throughout. The first click comes with the press and the rest a quarter
    // of a second apart: 0, 0.25, 0.5 and 0.75 make four within 0.9 seconds.
    button->pressSpeedCurve = AnimationCurve::Linear(0, 4, 1, 4);
    button->Clicked.Subscribe([&](UIButton&) { ++fired; });

    Input::PostMouseMove({320, 480});
    Input::PostMouseButton(MouseButton::Left, true);
    StepSeconds(0.9f);
    // The mouse is still down but has left the button, which must stop the repeats.
    Input::PostMouseMove({0, 0});
    StepSeconds(1);
    EXPECT_EQ(fired, 4);

    Input::PostMouseMove({320, 480});
    Step();
    // With input off, the release goes by unseen. When input returns the button must not take
    // itself for held, so the count stays at 4.
    UICamera::DisableInput();
    Input::PostMouseButton(MouseButton::Left, false);
    Step();
    UICamera::EnableInput();
    StepSeconds(1);
    EXPECT_EQ(fired, 4);
}

} // namespace
} // namespace fizzmere::ui
