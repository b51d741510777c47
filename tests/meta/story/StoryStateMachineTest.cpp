/*
 * Runs a story state machine over two recording steps and compares the log they write with the
 * expected order of calls. The fixture builds a view with the machine on it and gives it two child
 * objects, each with a step and a pivot that the step shows while it runs. The steps share one
 * log, so a single comparison covers the order both within a step and between the steps.
 */
#include "meta/story/StoryStateMachine.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::meta {
namespace {

using Log = std::vector<std::string>;

/// A step that takes a few frames and writes down what the machine asks of it.
class RecordingStep : public StoryState
{
public:
    RecordingStep(Log& log, std::string name, Weak<SceneObject> shown) : log(log), name(std::move(name))
    {
        // The base class shows and hides this pivot, so it is set before the machine can call the
        // step.
        pivot = std::move(shown);
    }

    void Initialize() override
    {
        Record("initialize", [this] { StoryState::Initialize(); });
    }
    void Destroy() override
    {
        Record("destroy", [this] { StoryState::Destroy(); });
    }
    void Enter() override
    {
        Record("enter", [this] { StoryState::Enter(); });
    }
    void Exit() override
    {
        Record("exit", [this] { StoryState::Exit(); });
    }
    // Counted and not logged, since it comes again and again and would drown the order of the
    // other calls.
    void UpdateState() override { ++updates; }

    Routine Logic() override
    {
        // Five frames keep the step running long enough for a test to look at it, or to destroy
        // the view, in the middle.
        for (int frame = 0; frame < 5; ++frame)
            co_yield NextFrame;
        log.push_back(name + " done");
    }

    int updates = 0;

private:
    // The base does its work before the line is written, so an entry means that the call has gone
    // through; one that threw would leave none.
    void Record(const std::string& what, const std::function<void()>& base)
    {
        base();
        log.push_back(name + " " + what);
    }

    Log& log;
    std::string name;
};

class TwoSteps : public StoryStateMachine
{
public:
    std::vector<Weak<StoryState>> steps;

private:
    std::vector<Weak<StoryState>> GetStates() const override { return steps; }
};

/// A scene as the story's views have it: the machine on the view, each step on a child with its own pivot.
struct StoryStateMachines : EngineTest
{
    StoryStateMachines()
    {
        view = SceneObject::Create("view");
        for (const char* name : {"first", "second"})
        {
            const Weak<SceneObject> child = SceneObject::Create(name, view);
            pivots.push_back(SceneObject::Create(std::string(name) + " pivot", child));
            steps.push_back(child->AddComponent<RecordingStep>(log, name, pivots.back()));
        }
        machine = view->AddComponent<TwoSteps>();
        // Filled in before the first frame is stepped, as the machine initializes its steps in
        // that frame.
        machine->steps = {steps[0], steps[1]};
    }

    Log log;
    Weak<SceneObject> view;
    std::vector<Weak<SceneObject>> pivots;
    std::vector<Weak<RecordingStep>> steps;
    Weak<TwoSteps> machine;
};

TEST_F(StoryStateMachines, RunTheirStepsInOrderShowingEachOnlyWhileItRuns)
{
    // One frame initializes both steps but enters only the first, so the second pivot stays
    // hidden.
    Step();
    EXPECT_EQ(log, (Log{"first initialize", "second initialize", "first enter"}));
    EXPECT_TRUE(pivots[0]->IsActiveSelf());
    EXPECT_FALSE(pivots[1]->IsActiveSelf());

    // Enough frames for both steps of five. The steps are destroyed together at the end, not each
    // after its own exit.
    Step(20);
    EXPECT_EQ(log, (Log{"first initialize", "second initialize", "first enter", "first done", "first exit",
                        "second enter", "second done", "second exit", "first destroy", "second destroy"}));
    // The machine still names its last step as the current one after that step has been left.
    EXPECT_EQ(machine->CurrentState(), Weak<StoryState>(steps[1]));
    EXPECT_FALSE(pivots[1]->IsActiveSelf());
    EXPECT_GT(steps[0]->updates, 0);
    EXPECT_GT(steps[1]->updates, 0);
}

TEST_F(StoryStateMachines, DestroyEveryStepWhenTheirViewGoesInTheMiddleOfOne)
{
    // After two frames the first step is still in its loop. The log is then cleared, so it holds
    // only what the destruction causes: no exit, and no entry into the second step.
    Step(2);
    log.clear();
    view->Destroy();
    Step(3);
    EXPECT_EQ(log, (Log{"first destroy", "second destroy"}));
}

} // namespace
} // namespace fizzmere::meta
