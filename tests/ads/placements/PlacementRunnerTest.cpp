/*
 * Runs the placement runner over small fake runnables and reads the result as a string of their
 * one-letter ids. A test describes a placement as two such strings, unskippable and skippable,
 * which Record turns into configuration; RunIdle installs it as the map's idle placement, runs it
 * and returns what ran, with "!" at the end if the flow was broken. Runnables are registered once
 * per test, so the configuration must list their ids before that.
 */
#include "ads/placements/PlacementRunner.h"

#include "core/Error.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FixedConfigGetter.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::ads {
namespace {

using enum PlacementCategory;

// Shows nothing and never waits for an animation, so a placement's run is not held up by views.
struct NoScreen : ui::IViewPresentation
{
    void ShowView(const Weak<ui::UIView>&) override {}
    void CloseAndDestroyView(const Weak<ui::UIView>&) override {}
    Routine WaitForAnimatingViews() override { co_return; }
};

struct OneView : IPlacementRunnableNoBreak
{
    OneView(std::string id, std::string& ran) : id(id), ran(ran) {}
    std::string ID() const override { return id; }
    Routine Run(Ref<PlacementViewMediator> mediator) override
    {
        // The id is noted as the runnable runs, so the string keeps the order as well as the
        // selection.
        ran += id;
        mediator->ShowView(nullptr);
        co_return;
    }

    std::string id;
    // Refers to the fixture's string, which has to outlive the runnable.
    std::string& ran;
};

struct Breaker : IPlacementRunnableCanBreak
{
    std::string ID() const override { return "!"; }
    Routine Run(Ref<PlacementViewMediator>, Ref<EnumeratorResult<bool>> breakFlow) override
    {
        // Leaves no letter of its own; RunIdle adds the "!" from this flag.
        breakFlow->value = true;
        co_return;
    }
};

struct Placement : EngineTest
{
    /// The runnables a and b are about money, x and y are not, and ! breaks the flow.
    Placement()
    {
        // Registering an id that the configuration does not list throws, so one placement names
        // them all up front. The tests then change other placements and leave this one alone.
        config->section.sessionStart = Record("", "abxy!");
        for (const char* id : {"a", "b", "x", "y"})
            runner->RegisterRunnable(New<OneView>(id, ran));
        runner->RegisterRunnable(New<Breaker>());
    }

    static PlacementConfigData Record(std::string_view unskippable, std::string_view skippable, int viewLimit = 0,
                                      int monetizationLimit = 0)
    {
        const auto list = [](std::string_view ids) {
            std::vector<PlacementRunnableData> entries;
            for (const char id : ids)
                entries.push_back({{id}, true, id < 'x' ? Monetization : Default});
            return entries;
        };
        return {viewLimit, list(unskippable), list(skippable), {{Monetization, monetizationLimit}}};
    }

    std::string RunIdle(PlacementConfigData record)
    {
        config->section.mapIdle = std::move(record);
        // Cleared for each run, so the result holds this run alone.
        ran.clear();
        const auto broken = New<EnumeratorResult<bool>>();
        RunToEnd(runner->Run(Placements::MapIdle, broken));
        return broken->value ? ran + "!" : ran;
    }

    // Declared before the runner and so destroyed after it, since the registered runnables write
    // here.
    std::string ran;
    Ref<FixedConfigGetter<PlacementsConfig>> config = New<FixedConfigGetter<PlacementsConfig>>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<PlacementRunner> runner = New<PlacementRunner>(config, nullptr, New<NoScreen>(), analytics);
};

TEST_F(Placement, ViewLimitsSkipOnlySkippableRunnablesAndFollowTheConfiguration)
{
    // The unskippable x uses up one of the 2 views and a the other, so b and y are skipped. In the
    // next line a, b and x run past a limit of 1 because they are unskippable, and only y is
    // dropped.
    EXPECT_EQ(RunIdle(Record("x", "aby", 2)), "xa");
    EXPECT_EQ(RunIdle(Record("abx", "y", 1)), "abx");
    // A view limit of 0 or below means no limit. The monetization limit of 1 lets a run, skips b
    // and does not touch x and y. The unregistered ? in the line after is passed over.
    EXPECT_EQ(RunIdle(Record("", "abxy", 0, 1)), "axy");
    EXPECT_EQ(RunIdle(Record("", "a?bxy", -3)), "abxy");

    // Zero means something else here: as an override it lets no Monetization runnable through,
    // while a configured 0 sets no limit.
    runner->SetOverrideCategoryViewLimit(Monetization, 0);
    EXPECT_EQ(RunIdle(Record("", "abxy", 0, 1)), "xy");
    runner->RemoveOverrideCategoryViewLimit(Monetization);

    PlacementConfigData record = Record("", "abx", 0, 1);
    // A disabled entry uses up nothing, so b takes the one monetization view that a would have
    // had.
    record.skippableRunnables[0].enabled = false;
    EXPECT_EQ(RunIdle(record), "bx");
}

TEST_F(Placement, OnlyABreakablePlacementCanBeBroken)
{
    // A break ends the whole placement: b is unskippable and x is in the other list, yet neither
    // runs.
    EXPECT_EQ(RunIdle(Record("a!b", "x")), "a!");
    EXPECT_EQ(RunIdle(Record("a", "x!y")), "ax!");

    ran.clear();
    config->section.preAnimateAvatar = Record("!a", "x");
    // Run without a place for the break result cannot be broken. The breaker is reported as a type
    // mismatch and left out, and the runnables after it still run.
    RunToEnd(runner->Run(Placements::PreAnimateAvatar));
    EXPECT_EQ(ran, "ax");
    const auto& error = analytics->Last("clientError");
    EXPECT_EQ(error.Get("errorName"), Any("PlacementRunnableTypeMismatch"));
    EXPECT_EQ(error.Get("data1"), Any("PreAnimateAvatar"));
}

TEST_F(Placement, MistakesOfConfigurationAreReported)
{
    // The id a is taken since the fixture's constructor, and "unlisted" appears in no placement;
    // both are refused with an exception.
    EXPECT_THROW(runner->RegisterRunnable(New<OneView>("a", ran)), Error);
    EXPECT_THROW(runner->RegisterRunnable(New<OneView>("unlisted", ran)), Error);
    // No record was set for this placement. The run must end normally all the same.
    RunToEnd(runner->Run(Placements::PostAnimateAvatar));
    EXPECT_EQ(analytics->events.size(), 2u);
}

TEST_F(Placement, ABlockerStopsEverything)
{
    struct Blocker : IPlacementBlocker
    {
        bool ShouldBlockPlacements() const override { return true; }
    };
    runner->RegisterPlacementsBlocker(New<Blocker>());
    // The blocker holds back unskippable runnables too. An empty result also rules out a break,
    // which would have added "!".
    EXPECT_EQ(RunIdle(Record("a!", "")), "");
}

} // namespace
} // namespace fizzmere::ads
