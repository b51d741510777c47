/*
 * Tests the order in which CloudSynchronizer fetches its modules, when the fetched data is applied
 * and when a run is refused, with the analytics decorator around it. A module journals its fetch
 * and its apply, and a provider says whether its mode can be authenticated at the moment. Runs go
 * through the decorator, whereas Deliver is called on the inner synchronizer that the decorator
 * wraps.
 */
#include "accounts/sync/CloudSynchronizerAnalyticsDecorator.h"
#include "core/Error.h"
#include "engine/EngineLog.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/tools/EngineApplication.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::accounts {

namespace {

using namespace testing;
using enum cloud::AuthenticationMode;
using Journal = std::vector<std::string>;

struct Provider : cloud::IAuthenticationProvider
{
    explicit Provider(cloud::AuthenticationMode mode) : mode(mode) {}
    cloud::AuthenticationMode GetAuthorizationMode() const override { return mode; }
    bool IsAvailable() const override { return isAvailable; }
    std::string GetSecretPart() const override { return {}; }

    cloud::AuthenticationMode mode;
    bool isAvailable = true;
};

struct Module : CloudSynchronizable<std::string>
{
    // Keeps a reference to the caller's journal, which must therefore outlive the module.
    Module(Journal& journal, std::string name, cloud::AuthenticationMode mode)
        : journal(journal), name(name), mode(mode)
    {}
    cloud::AuthenticationMode GetAuthenticationMode() const override { return mode; }
    SynchronizationFrequency GetSynchronizationFrequency() const override { return frequency; }
    void OnNewData(const std::string& data) override { journal.push_back("apply " + data); }

    Routine Synchronize(Ref<Result> result) override
    {
        journal.push_back("fetch " + name);
        co_yield NextFrame;
        // Runs after the wait and before the result is set, so a hook that throws leaves this
        // module without a result.
        onFetched();
        result->value = name;
    }

    Journal& journal;
    std::string name;
    cloud::AuthenticationMode mode;
    SynchronizationFrequency frequency = SynchronizationFrequency::NewSession;
    // An empty lambda can be called; a std::function without a target would throw.
    std::function<void()> onFetched = [] {};
};

struct CloudSynchronization : EngineTest
{
    CloudSynchronization()
    {
        // No provider is registered for None, whose modules run without one.
        authentication->Register(device);
        authentication->Register(New<Provider>(User));
    }

    Ref<Module> Add(std::string name, cloud::AuthenticationMode mode, int priority = 0)
    {
        const auto module = New<Module>(journal, name, mode);
        synchronizer->RegisterCloudSynchronizable(module, priority);
        return module;
    }

    bool Synchronize(bool isNewSession = true)
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(synchronizer->Synchronize(result, isNewSession));
        return result->value;
    }

    // Declared first and so destroyed last, after the synchronizer whose modules write to it. The
    // members below depend on their order too: what a constructor takes is declared above it.
    Journal journal;
    Ref<Provider> device = New<Provider>(Device);
    Ref<cloud::AuthenticationProviderRepository> authentication = New<cloud::AuthenticationProviderRepository>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<CloudSynchronizer> inner = New<CloudSynchronizer>(authentication, New<runtime::EngineApplication>());
    Ref<ICloudSynchronizer> synchronizer = New<CloudSynchronizerAnalyticsDecorator>(inner, analytics);
};

TEST_F(CloudSynchronization, RunsByModeThenPriorityAndHoldsAuthenticatedDataUntilDelivery)
{
    // The device becomes available through the hook of the registration module. That helps the
    // Device modules of the same run because None goes first and availability is not settled at
    // the start.
    device->isAvailable = false;
    Add("user", User, 200);
    Add("first", Device);
    Add("second", Device);
    Add("urgent", Device, 10);
    Add("registration", None)->onFetched = [this] { device->isAvailable = true; };

    EXPECT_TRUE(Synchronize());
    // Among the Device modules, priority 10 goes before the two with 0, which keep their order of
    // registration. The user module comes last despite its 200, as the mode outranks the priority.
    // Data of the None module is applied at once.
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("fetch registration", "apply registration", "fetch urgent",
                                                        "fetch first", "fetch second", "fetch user"));
    inner->Deliver();
    // Held data is handed over once; the second delivery finds nothing left.
    inner->Deliver();
    EXPECT_THAT(journal, ElementsAre("apply urgent", "apply first", "apply second", "apply user"));
}

TEST_F(CloudSynchronization, SkipsWhatIsNotDueOrCannotBeAuthenticated)
{
    device->isAvailable = false;
    Add("session", None);
    Add("device", Device)->frequency = SynchronizationFrequency::Resume;
    Add("user", User)->frequency = SynchronizationFrequency::Resume;
    // On a resume "session" is not due, "device" is due but its provider is unavailable, and
    // "user" is fetched.
    Synchronize(false);

    // Switching off prevents a second fetch, and the data held from the first run is not applied
    // on delivery either.
    synchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    Synchronize(false);
    inner->Deliver();
    EXPECT_THAT(journal, ElementsAre("fetch user"));
}

TEST_F(CloudSynchronization, IsRefusedOfflineAndDuringAnotherRunButNotAfterOneThatFailed)
{
    const auto module = Add("slow", Device);
    // Left unfinished, this run gets the next one refused. Terminating it frees the synchronizer,
    // although the routine did not reach its end.
    const auto running = New<Fiber>(synchronizer->Synchronize(New<EnumeratorResult<bool>>(), true));
    EXPECT_FALSE(Synchronize());
    running->Terminate();
    EXPECT_TRUE(Synchronize());

    module->onFetched = [] { throw Error("broken"); };
    const auto failing = New<Fiber>(synchronizer->Synchronize(New<EnumeratorResult<bool>>(), true));
    Step(3);
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), SizeIs(1));
    // The module keeps its NewSession frequency and is not due on a resume, so its hook does not
    // throw again.
    EXPECT_TRUE(Synchronize(false));

    platform::Device::Profile().reachability = platform::NetworkReachability::NotReachable;
    EXPECT_FALSE(Synchronize(false));
}

TEST_F(CloudSynchronization, ReportsNewSessionsWithWhetherOneWentBefore)
{
    Synchronize();
    // The value tells whether a run went before: false for the first one, true for the last.
    EXPECT_EQ(analytics->Last("cloudSynchronized").Get("IsFirstSynchronization"), Any(false));

    synchronizer = New<CloudSynchronizerAnalyticsDecorator>(inner, analytics);
    Synchronize(false);
    Synchronize();
    // Three runs give two events, since the resume is not reported.
    EXPECT_THAT(analytics->Names(), SizeIs(2));
    EXPECT_EQ(analytics->Last("cloudSynchronized").Get("IsFirstSynchronization"), Any(true));
}

} // namespace

} // namespace fizzmere::accounts
