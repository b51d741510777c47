/*
 * Checks what starts a run of PrerequisiteResolvement and that a second run does not start beside
 * it. The fixture registers a provider of two prerequisites and a resolver that writes down its
 * attempts. The test then raises life cycle events or calls Resolve and Synchronize, and steps
 * frames until IsResolving turns false. As nothing ever counts as resolved, a complete run adds
 * "a" and "b" to the attempts.
 */
#include "liveops/prerequisites/PrerequisiteResolvement.h"

#include "content/prerequisites/Prerequisites.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::liveops {
namespace {

using content::IPrerequisite;
using testing::ElementsAre;

struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

/// Takes a frame for each prerequisite and never keeps one, so that each run asks for all of them again.
struct ForgetfulResolver : content::IPrerequisiteResolver
{
    bool IsResolved(const IPrerequisite&) override { return false; }

    Routine Resolve(Ref<IPrerequisite> prerequisite, std::function<void(float)>, Ref<EnumeratorResult<bool>>) override
    {
        attempts.push_back(prerequisite->GetIdentifier());
        // The yield keeps a run going beyond the call that started it; without it the triggers
        // that follow the boot would find no run in progress.
        co_yield NextFrame;
    }

    std::vector<std::string> attempts;
};

struct Provider : content::IPrerequisitesProvider
{
    content::PrerequisiteList GetAllPrerequisites() override
    {
        return {New<content::Prerequisite>("a"), New<content::Prerequisite>("b")};
    }
};

class Resolvement : public EngineTest
{
protected:
    Resolvement()
    {
        prerequisites->RegisterResolver(resolver, typeid(content::Prerequisite));
        prerequisites->RegisterProvider(New<Provider>());
    }

    // The order matters: the initializer of resolvement takes prerequisites and lifeCycle, which
    // therefore come first.
    Ref<ForgetfulResolver> resolver = New<ForgetfulResolver>();
    Ref<content::IPrerequisites> prerequisites = New<content::PrerequisitesFacade>();
    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<PrerequisiteResolvement> resolvement = New<PrerequisiteResolvement>(prerequisites, lifeCycle);
};

TEST_F(Resolvement, OneRunAtATimeFromTheBootTheForegroundOrASynchronization)
{
    lifeCycle->BootWasCompleted();
    EXPECT_TRUE(resolvement->IsResolving());
    // Both triggers meet the boot's run and are dropped, not queued, so the attempts hold a single
    // "a" and "b".
    lifeCycle->ApplicationWillEnterForeground.Raise();
    resolvement->Resolve();
    ASSERT_TRUE(StepUntil([&] { return !resolvement->IsResolving(); }));
    EXPECT_THAT(resolver->attempts, ElementsAre("a", "b"));

    lifeCycle->ApplicationWillEnterForeground.Raise();
    ASSERT_TRUE(StepUntil([&] { return !resolvement->IsResolving(); }));
    EXPECT_THAT(resolver->attempts, ElementsAre("a", "b", "a", "b"));

    const auto result = New<EnumeratorResult<Any>>();
    // A value set beforehand shows that Synchronize empties the result. The run still goes on
    // after the routine has ended, so Synchronize does not wait for it.
    result->value = Any(1);
    EXPECT_EQ(RunToEnd(resolvement->Synchronize(result)), 0);
    EXPECT_TRUE(result->value.IsNone());
    EXPECT_TRUE(resolvement->IsResolving());
}

} // namespace
} // namespace fizzmere::liveops
