/*
 * Loads JSON patches into a runtime and reads them back through typed points, each of which falls
 * back to its own default when no patch sets it. A load replaces all values of its module, and a
 * checked load is all or nothing. The points share one runtime, so a load shows in those already
 * made.
 */
#include "platform/hot_patch/HotPatchRuntime.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"

#include <gmock/gmock.h>

namespace fizzmere::platform {
namespace {

using testing::HasSubstr;

class HotPatchRuntimeTest : public testing::Test
{
protected:
    // Runs after the members below are built, so the runtime already has the registry when this is
    // called.
    HotPatchRuntimeTest() { registry.Game(); }

    // The order of these members matters: the runtime is built from the registry, and the points
    // from the runtime.
    TypeRegistry registry;
    const Ref<HotPatchRuntime> runtime = New<HotPatchRuntime>(registry);
    const HotfixPoint<std::int64_t> moves{"Fizzmere", "LevelStart.ExtraMoves", 0, runtime};
    const HotfixPoint<bool> shuffle{"Fizzmere", "Board.ShuffleEarly", false, runtime};
    const HotfixPoint<double> speed{"Fizzmere", "Board.FallSpeed", 1.5, runtime};
    const HotfixPoint<std::string> greeting{"Fizzmere", "Map.Greeting", "Hello", runtime};
};

TEST_F(HotPatchRuntimeTest, APatchSetsItsModulesPointsUntilItIsUnloaded)
{
    // The whole number 2 is accepted for a point that holds a double.
    runtime->Load(R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": 5, "Board.ShuffleEarly": true,
                     "Board.FallSpeed": 2, "Map.Greeting": "Hi"}})",
                  {.checkNew = true});
    EXPECT_EQ(moves.Get(), 5);
    EXPECT_TRUE(shuffle.Get());
    EXPECT_EQ(speed.Get(), 2.0);
    EXPECT_EQ(greeting.Get(), "Hi");
    EXPECT_TRUE(runtime->IsPatched("Fizzmere"));

    // A second load replaces the first one's values, the ones it leaves out too.
    runtime->Load(R"({"module": "Fizzmere", "points": {"Map.Greeting": "Hey"}})", {.checkNew = true});
    // Back to the default of 0, since the second patch does not name this point.
    EXPECT_EQ(moves.Get(), 0);
    EXPECT_EQ(greeting.Get(), "Hey");

    runtime->Unload("Fizzmere");
    EXPECT_EQ(greeting.Get(), "Hello");
    EXPECT_FALSE(runtime->IsPatched("Fizzmere"));
}

TEST_F(HotPatchRuntimeTest, ACheckedLoadRefusesWhatTheGameDoesNotDeclareAndChangesNothing)
{
    // Sets a value other than the default, so that a refused load that cleared the module would
    // show as 0 instead of 3.
    runtime->Load(R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": 3}})", {.checkNew = true});

    struct Case
    {
        std::string_view patch;
        std::string_view problem;
    };
    // Values are not converted to fit: 1.5 is not rounded, 1 is no flag and null is no empty text.
    for (const Case& c : {
             Case{R"({"module": "Elsewhere", "points": {}})", "no module of the game"},
             Case{R"({"module": "Fizzmere", "points": {"Board.Undeclared": 1}})", "which no method declares"},
             Case{R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": "many"}})", "not a whole number"},
             Case{R"({"module": "Fizzmere", "points": {"LevelStart.ExtraMoves": 1.5}})", "not a whole number"},
             Case{R"({"module": "Fizzmere", "points": {"Board.ShuffleEarly": 1}})", "not a flag"},
             Case{R"({"module": "Fizzmere", "points": {"Map.Greeting": null}})", "not a text"},
             Case{R"({"points": {}})", "names no module"},
             Case{R"({"module": "Fizzmere", "points": [1]})", "not a JSON object"},
             Case{"{not json", "not JSON"},
         })
    {
        try
        {
            runtime->Load(c.patch, {.checkNew = true});
            // Notes the failure and goes on, so the remaining cases are still tried.
            ADD_FAILURE() << c.patch << " was loaded";
        }
        catch (const Error& error)
        {
            EXPECT_THAT(error.Message(), HasSubstr(c.problem)) << c.patch;
        }
        EXPECT_EQ(moves.Get(), 3) << c.patch;
    }
}

TEST_F(HotPatchRuntimeTest, AnUncheckedLoadKeepsValuesForPointsDeclaredLater)
{
    // Without the check, the value for an undeclared point is kept, and the point declared next
    // reads 7 instead of its default of 1.
    runtime->Load(R"({"module": "Fizzmere", "points": {"Late.Bonus": 7}})", {});
    const HotfixPoint<std::int64_t> late{"Fizzmere", "Late.Bonus", 1, runtime};
    EXPECT_EQ(late.Get(), 7);
}

TEST_F(HotPatchRuntimeTest, PointsAndModulesMustBeKnown)
{
    EXPECT_THROW(runtime->Unload("Elsewhere"), Error);
    EXPECT_THROW(runtime->Read("Fizzmere", "Nobody.Declared"), Error);
    // A point that exists cannot be declared again with another type, while repeating its type and
    // default is allowed.
    EXPECT_THROW(HotfixPoint<bool>("Fizzmere", "LevelStart.ExtraMoves", true, runtime), Error);
    EXPECT_NO_THROW(HotfixPoint<std::int64_t>("Fizzmere", "LevelStart.ExtraMoves", 0, runtime));
}

} // namespace
} // namespace fizzmere::platform
