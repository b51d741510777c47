/*
 * Tests the boot component over its first frames: crash reporter, builders, registration of
 * managers, completion. A small boot class and its helpers append to a shared list of steps, so
 * the order of the phases can be compared as a whole. The remaining checks cover a registration
 * that throws and the types under which a registered result can be found.
 */
#include "core/Error.h"
#include "engine/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/BootBaseWithBootstrapping.h"
#include "foundation/boot/ConstantsProvider.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::foundation {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::vector<std::string> steps;

struct IShop : virtual Object
{
    virtual void Open() = 0;
};
// Being an IManager is what gets the shop its call once the managers are registered.
struct Shop : IShop, IManager
{
    void Open() override {}
    void ManagersConstructed() override { steps.push_back("managers constructed"); }
};

class SmallBoot : public BootBaseWithBootstrapping
{
public:
    using BootBaseWithBootstrapping::RegisterInRepository;

    std::vector<BuildResult> GetInitializationObjects() const override
    {
        // The shop is handed over under its class, the analytics under its interface.
        return {New<Shop>(), Ref<analytics::IAnalytics>(New<RecordingAnalytics>())};
    }
    std::vector<SystemBuilder> GetTypesToBoot() const override
    {
        // Neither parameter is among the initialization objects above: the boot supplies both
        // itself. Subscribing here is early enough to hear the completion event.
        return {{"Reader", [](Ref<IConstantsProvider> constants, Ref<IApplicationLifeCycleEvents> events) {
                     steps.push_back(constants->GetConstantValue("GAME_ID"));
                     events->BootCompleted.Subscribe([] { steps.push_back("event"); });
                 }}};
    }

    bool failsToRegister = false;

private:
    void InitializeCrashReporter() override { steps.push_back("crash reporter"); }
    void BootCompleted() override { steps.push_back("completed"); }

    Routine RegisterManagers(Ref<ManagerRepository>, Ref<IApplicationLifeCycleEvents>) override
    {
        RegisterInRepository<IShop>();
        // Spreads the registration over two frames, so a failure after this point comes when the
        // shop is already registered.
        co_yield NextFrame;
        if (failsToRegister)
            throw Error("No luck");
    }
};

class BootBase : public EngineTest
{
protected:
    // Adding the component already runs the crash reporter, before the first step.
    Weak<SmallBoot> boot = SceneObject::Create("Boot")->AddComponent<SmallBoot>();
};

TEST_F(BootBase, RunsItsPhasesInOrder)
{
    EXPECT_THAT(steps, ElementsAre("crash reporter"));
    Step();
    EXPECT_THAT(steps, ElementsAre("crash reporter", "fizzmere"));
    Step();
    // The subscriber's event is expected before the boot's own completion hook.
    boot->GetBuildResult<IApplicationLifeCycleEvents>()->BootWasCompleted();
    EXPECT_THAT(steps, ElementsAre("crash reporter", "fizzmere", "managers constructed", "event", "completed"));
}

TEST_F(BootBase, AFailedRegistrationNeverCompletes)
{
    boot->failsToRegister = true;
    // A successful boot needs two steps to construct its managers, so after five their absence is
    // not a matter of timing.
    Step(5);
    // The error leaves the routine and ends up in the engine's log. Taking it from there lets the
    // test check it.
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), ElementsAre(HasSubstr("No luck")));
    EXPECT_THAT(steps, ElementsAre("crash reporter", "fizzmere"));
}

TEST_F(BootBase, RegistersAResultOnceUnderItsInterfaceAndItsClass)
{
    Step(2);
    // The shop was registered through its interface alone, yet its class finds the same object.
    // IManager, which it also implements, does not become a key.
    EXPECT_TRUE(ManagerRepository::Get<IShop>() == ManagerRepository::Get<Shop>());
    EXPECT_FALSE(ManagerRepository::Has<IManager>());
    EXPECT_THROW(ManagerRepository::Get<IManager>(), Error);
    EXPECT_THROW(boot->RegisterInRepository<IShop>(), Error);
    // The two failures differ: no build result is a Component, while several are Objects.
    EXPECT_THAT([&] { boot->RegisterInRepository<Component>(); },
                ThrowsMessage<Error>(HasSubstr("does not exist as a build result")));
    EXPECT_THAT([&] { boot->RegisterInRepository<Object>(); },
                ThrowsMessage<Error>(HasSubstr("has several build results")));

    // Creating a repository replaces the one behind the static lookups, so the shop registered
    // earlier is no longer found.
    const auto fresh = New<ManagerRepository>();
    EXPECT_FALSE(ManagerRepository::Has<IShop>());
}

} // namespace
} // namespace fizzmere::foundation
