#include "liveops/ab_tests/PersistableStateHandler.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorage.h"

#include <algorithm>

namespace fizzmere::liveops::ab_tests {

namespace {

/// The stored state, or a new one when the record holds something else than a state.
PersistableState LoadState(runtime::ILocalStorageObject<PersistableState>& record)
{
    try
    {
        return record.Load();
    }
    catch (const Error&)
    {
        return {};
    }
}

template <class Test, class Id>
void RemoveFirst(std::vector<Test>& tests, const Id& id, Id Test::* idOf)
{
    if (const auto found = std::ranges::find(tests, id, idOf); found != tests.end())
        tests.erase(found);
}

} // namespace

PersistableStateHandler::PersistableStateHandler(
    Ref<runtime::ILocalStorageObject<PersistableState>> record,
    Ref<player_state::IUserSettingsGetter<ActiveTestsPersistableState>> settings)
    : record(std::move(record)), settings(std::move(settings)), state(LoadState(*this->record))
{}

void PersistableStateHandler::AddActivatedAbTest(const AbTest& test)
{
    state.activatedTests.push_back(test);
    Save();
}

void PersistableStateHandler::RemoveActiveAbTest(const AbTest& test)
{
    RemoveFirst(state.activatedTests, test.id, &AbTest::id);
    Save();
}

void PersistableStateHandler::AddReceivedAbTest(const AbTest& test)
{
    state.receivedTests.push_back(test);
    Save();
}

void PersistableStateHandler::RemoveReceivedAbTest(const AbTest& test)
{
    RemoveFirst(state.receivedTests, test.id, &AbTest::id);
    Save();
}

void PersistableStateHandler::AddReceivedAbServerTest(const AbServerTest& serverTest)
{
    state.receivedServerTests.push_back(serverTest);
    Save();
}

void PersistableStateHandler::RemoveReceivedAbServerTest(const AbServerTest& serverTest)
{
    RemoveFirst(state.receivedServerTests, serverTest.abTestId, &AbServerTest::abTestId);
    Save();
}

void PersistableStateHandler::Save()
{
    record->Save(state);

    // A switch of user overwrites the part in place, so it is looked up each time.
    std::vector<ActiveTestsPersistableState::PersistedActiveAbTest>& listed = settings->Get()->activeTests;
    listed.clear();
    for (const AbTest& test : state.activatedTests)
        listed.push_back({test.id, test.group.id});
    for (const AbServerTest& test : state.receivedServerTests)
        listed.push_back({test.abTestId, test.abTestGroupId});
}

void RegisterPersistenceTypes(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.AbTesting.Persistence.";
    module.Add<PersistableState>(prefix + "PersistableState")
        .Json("ReceivedTests", &PersistableState::receivedTests)
        .Json("ActivatedTests", &PersistableState::activatedTests)
        .Json("ReceivedServerTests", &PersistableState::receivedServerTests);
    module
        .Add<ActiveTestsPersistableState::PersistedActiveAbTest>(prefix +
                                                                 "ActiveTestsPersistableState.PersistedActiveAbTest")
        .Json("InstanceId", &ActiveTestsPersistableState::PersistedActiveAbTest::instanceId)
        .Json("GroupId", &ActiveTestsPersistableState::PersistedActiveAbTest::groupId);
    module.Add<ActiveTestsPersistableState>(prefix + "ActiveTestsPersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"atps", false})
        .Json("ActiveTests", &ActiveTestsPersistableState::activeTests);
}

} // namespace fizzmere::liveops::ab_tests
