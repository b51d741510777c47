/*
 * Attaches one handler per initialization timing to scene objects and records its calls as "+" for
 * set-up and "-" for teardown. The three records are joined with "|" and compared after creation,
 * after toggling and after destruction.
 */
#include "foundation/lifecycle/ComponentLifecycleHandler.h"

#include "tests/support/EngineTest.h"

namespace fizzmere::foundation {
namespace {

struct Button : Component
{};

struct Handler : ComponentLifecycleHandler<Button>
{
    explicit Handler(InitializationTiming timing) : ComponentLifecycleHandler(timing) {}

    void InitializeComponent(const Weak<Button>&) override { calls += "+"; }
    void TeardownComponent(const Weak<Button>&) override { calls += "-"; }

    std::string calls;
};

using LifecycleHandler = EngineTest;

TEST_F(LifecycleHandler, EachTimingBracketsEveryComponentOfItsType)
{
    const auto atCreation = New<Handler>(InitializationTiming::AtCreation);
    const auto atStart = New<Handler>(InitializationTiming::Start);
    const auto whileEnabled = New<Handler>(InitializationTiming::EnableDisable);
    const auto calls = [&] { return atCreation->calls + "|" + atStart->calls + "|" + whileEnabled->calls; };

    SceneObject::Create("Without buttons")->AddComponent<LifecycleBroadcaster>();
    const auto object = SceneObject::Create("Two buttons");
    object->AddComponent<Button>();
    object->AddComponent<Button>();
    // The broadcaster comes last, when both buttons are already there; each event then yields two
    // marks, one per button.
    object->AddComponent<LifecycleBroadcaster>();
    EXPECT_EQ(calls(), "++||++");

    Step();
    object->SetActive(false);
    object->SetActive(true);
    object->SetActive(false);
    // Start waits for the first frame. Toggling affects the enable handler alone: off, on, off
    // gives "--++--".
    EXPECT_EQ(calls(), "++|++|++--++--");

    object->DestroyNow();
    // Teardown is not repeated for the enable handler, since the object was already inactive.
    EXPECT_EQ(calls(), "++--|++--|++--++--");
}

} // namespace
} // namespace fizzmere::foundation
