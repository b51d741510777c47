/*
 * Runs the registered modules one after another, and queues what they fetch until someone calls
 * Deliver. A run first sorts the modules, then gives each eligible one a turn in which its
 * authentication is checked and its data fetched. Data of modules that need no authentication
 * skips the queue. The queue outlives the run, so fetching and applying can happen at different
 * times.
 */
#include "accounts/sync/CloudSynchronizer.h"

#include "accounts/sync/CloudSynchronizerAnalyticsDecorator.h"
#include "analytics/client/IAnalytics.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/logging/Log.h"
#include "runtime/tools/EngineApplication.h"

#include <algorithm>

namespace fizzmere::accounts {

using cloud::AuthenticationMode;
using runtime::Log;

namespace {

constexpr runtime::Category LogCategory{"CloudSynchronization"};

std::string ShortNameOf(const Object& module)
{
    const std::string name = module.ToString();
    // Keeps what follows the last colon or dot: a::b.C gives C. With neither present, find_last_of
    // returns npos, adding 1 wraps to 0, and the whole name stays.
    return name.substr(name.find_last_of(":.") + 1);
}

} // namespace

CloudSynchronizer::CloudSynchronizer(Ref<cloud::IAuthenticationProviderRepository> authentication,
                                     Ref<runtime::IEngineApplication> application)
    : authentication(std::move(authentication)), application(std::move(application))
{}

void CloudSynchronizer::RegisterCloudSynchronizable(Ref<ICloudSynchronizable> cloudSynchronizable, int priority)
{
    entries.push_back({priority, std::move(cloudSynchronizable)});
}

Routine CloudSynchronizer::Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession)
{
    // Remains false when the run is declined, whether because another is going on or because
    // there's no network.
    result->value = false;
    if (synchronizationInProgress ||
        application->GetInternetReachability() == platform::NetworkReachability::NotReachable)
        co_return;

    // Raised before the first wait, so that a second call can't slip in, and lowered by the exit
    // hook however the routine ends.
    synchronizationInProgress = true;
    co_yield Fiber::OnExit{[this] { synchronizationInProgress = false; }};
    SynchronizationStarted.Raise();

    // Registration merely appends, so the order is restored at each run.
    SortEntries();
    std::vector<Routine> turns;
    for (const auto& [priority, module] : entries)
    {
        // A new session takes every module; otherwise only those marked Resume get a turn.
        if (isNewSession || module->GetSynchronizationFrequency() == SynchronizationFrequency::Resume)
            turns.push_back(SynchronizeOne(module));
    }
    co_yield FiberHelper::RunSerial(std::move(turns));

    SynchronizationCompleted.Raise();
    // True means that the run went through, even if modules were skipped or returned nothing.
    result->value = true;
}

void CloudSynchronizer::SortEntries()
{
    std::ranges::stable_sort(entries, [](const RegistryKey& a, const RegistryKey& b) {
        const AuthenticationMode first = a.cloudSynchronizable->GetAuthenticationMode();
        const AuthenticationMode second = b.cloudSynchronizable->GetAuthenticationMode();
        // Modes come in the order of their enum values, and within a mode the higher priority goes
        // first. The stable sort keeps registration order for ties: priorities 0, 5, 0 in one mode
        // become 5, then the first 0, then the second.
        return first == second ? a.priority > b.priority : first < second;
    });
}

// Authentication is tested at the module's turn, since an earlier module of the same run may have established it.
Routine CloudSynchronizer::SynchronizeOne(Ref<ICloudSynchronizable> module)
{
    const std::string name = ShortNameOf(*module);
    const AuthenticationMode mode = module->GetAuthenticationMode();
    // Tested apart from CanAuthenticate, so user modules can be held back even while the user
    // could be authenticated.
    if (mode == AuthenticationMode::User && !userAuthenticatedSynchronizersEnabled)
    {
        Log::Info(LogCategory, "Skipping " + name + " due to disabled user authenticated synchronizers");
        co_return;
    }
    if (!authentication->CanAuthenticate(mode))
    {
        Log::Info(LogCategory, "Skipping " + name + " due to missing authentication");
        co_return;
    }

    Log::Info(LogCategory, "Synchronizing " + name);
    const auto data = New<EnumeratorResult<Any>>();
    co_yield module->Synchronize(data);
    if (data->value.IsNone())
    {
        Log::Info(LogCategory, name + " had no result.");
        co_return;
    }

    Log::Info(LogCategory, name + " had result.");
    // Only data that depends on an authentication waits for Deliver. The queue entry keeps the
    // module's Ref along with its data.
    if (mode == AuthenticationMode::None)
        module->OnNewData(data->value);
    else
        storedData.push_back({module, data->value});
}

void CloudSynchronizer::ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled)
{
    userAuthenticatedSynchronizersEnabled = enabled;
    // Switching off also drops user data that was fetched but not yet delivered, so it can't reach
    // a module afterwards. Entries of other modes stay.
    if (!enabled)
        std::erase_if(storedData,
                      [](const Data& data) { return data.owner->GetAuthenticationMode() == AuthenticationMode::User; });
}

void CloudSynchronizer::Deliver()
{
    // One at a time, because a module may react by delivering again or by dropping the user's data.
    while (!storedData.empty())
    {
        // Taken out of the queue before the module is called: a nested Deliver then starts at the
        // next entry, and the local copy stays valid if the queue changes underneath.
        const Data data = std::move(storedData.front());
        storedData.erase(storedData.begin());
        Log::Info(LogCategory, [&] { return "Delivering data to: " + data.owner->ToString(); });
        data.owner->OnNewData(data.rawData);
    }
}

foundation::SystemBuilder CloudSynchronizableSystemBuilder()
{
    return [](Ref<cloud::IAuthenticationProviderRepository> authentication, Ref<analytics::IAnalytics> analytics,
              Ref<runtime::IEngineApplication> application) {
        const auto synchronizer = New<CloudSynchronizer>(authentication, application);
        // Calls through ICloudSynchronizer pass the analytics decorator, while delivery and events
        // go straight to the synchronizer. It has to be the same object behind all three, since it
        // owns the queue that a run fills and Deliver empties.
        return foundation::Publish<ICloudSynchronizer, ICloudSynchronizableDataDistributor, ISynchronizationEvents>(
            New<CloudSynchronizerAnalyticsDecorator>(synchronizer, analytics), synchronizer, synchronizer);
    };
}

} // namespace fizzmere::accounts
