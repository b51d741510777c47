/*
 * Resolves lists of prerequisites through a resolver registered for their type, and checks how
 * runs that overlap share the work. The resolver spends a frame on each item and notes every
 * attempt, so the tests can read from the notes what was started, skipped or repeated.
 */
#include "content/prerequisites/Prerequisites.h"

#include "core/Error.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::content {
namespace {

using testing::ElementsAre;

struct SlowResolver : IPrerequisiteResolver
{
    bool IsResolved(const IPrerequisite& prerequisite) override
    {
        return resolved.contains(prerequisite.GetIdentifier());
    }

    Routine Resolve(Ref<IPrerequisite> prerequisite, std::function<void(float)> onProgress,
                    Ref<EnumeratorResult<bool>>) override
    {
        // Noted before the frame passes, so a run that is ended in between leaves an attempt but
        // no result.
        attempts.push_back(prerequisite->GetIdentifier());
        onProgress(0.5f);
        co_yield NextFrame;
        resolved.insert(prerequisite->GetIdentifier());
    }

    std::vector<std::string> attempts;
    std::set<std::string> resolved;
};

// Each call makes new objects; lists overlap only because the identifiers are equal.
PrerequisiteList ListOf(std::string_view letters)
{
    PrerequisiteList list;
    for (const char letter : letters)
        list.push_back(New<Prerequisite>(std::string(1, letter)));
    return list;
}

class Prerequisites : public EngineTest
{
protected:
    Prerequisites() { facade->RegisterResolver(resolver, typeid(Prerequisite)); }

    Ref<SlowResolver> resolver = New<SlowResolver>();
    Ref<IPrerequisites> facade = New<PrerequisitesFacade>();
};

TEST_F(Prerequisites, RunsKeepApartAndATerminatedOneLetsGo)
{
    const auto first = New<Fiber>(facade->ResolvePrerequisites(ListOf("ab")), FiberBucket::Manual);
    first->Step();
    // "a" stands at one half and the other three at nothing: 0.5 / 4 = 0.125.
    EXPECT_EQ(facade->GetProgressForPrerequisites(ListOf("abcd")), 0.125f);

    // The first run has claimed "b" without starting it, so this run attempts only "c".
    RunToEnd(facade->ResolvePrerequisites(ListOf("bc")));
    // Ending the run frees its claims, so the next one attempts "a" and "b" and finds "c"
    // resolved.
    first->Terminate();
    RunToEnd(facade->ResolvePrerequisites(ListOf("abc")));
    EXPECT_THAT(resolver->attempts, ElementsAre("a", "c", "a", "b"));
    EXPECT_EQ(facade->GetProgressForPrerequisites(ListOf("abc")), 1);
}

TEST_F(Prerequisites, ProvidersAreMergedAndKindsAreExact)
{
    struct Provider : IPrerequisitesProvider
    {
        PrerequisiteList GetAllPrerequisites() override { return ListOf("ba"); }
    };
    facade->RegisterProvider(New<Provider>());
    facade->RegisterProvider(New<Provider>());
    RunToEnd(facade->ResolveAllProviders());
    // Both providers name the same two items, and each is resolved once, in the order given.
    EXPECT_THAT(resolver->attempts, ElementsAre("b", "a"));

    struct Special : Prerequisite
    {
        using Prerequisite::Prerequisite;
    };
    // A resolver for the base type does not serve a derived one, and a type takes no second
    // resolver.
    EXPECT_THAT([&] { facade->ArePrerequisitesResolved({New<Special>("a")}); },
                testing::ThrowsMessage<Error>("No IResolvedState has been registered for prerequisite type Special"));
    EXPECT_THROW(facade->RegisterResolver(resolver, typeid(Prerequisite)), Error);
}

} // namespace
} // namespace fizzmere::content
