#pragma once

#include "liveops/ab_tests/AbTest.h"
#include "player_state/settings/SettingsPart.h"

// What the device keeps of the A/B tests, and the share of them sent with the player's settings.

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::player_state {
template <class T>
class IUserSettingsGetter;
}

namespace fizzmere::liveops::ab_tests {

namespace Constants {

inline constexpr std::string_view PERSISTED_STATE_DOMAIN = "abTest";
inline constexpr std::string_view PERSISTED_STATE_KEY = "PersistedStateKey";

} // namespace Constants

/// The device's record of all tests, each list in the order of arrival.
struct PersistableState
{
    /// Client tests that are received and not (yet) active.
    std::vector<AbTest> receivedTests;
    std::vector<AbTest> activatedTests;
    std::vector<AbServerTest> receivedServerTests;
};

/// The tests that travel with the player's settings to the backend: the active client tests and the server tests.
/// The game writes it and never reads it back.
struct ActiveTestsPersistableState : player_state::SettingsPart<ActiveTestsPersistableState>
{
    struct PersistedActiveAbTest
    {
        std::string instanceId;
        std::string groupId;
    };

    /// Keeps the local part: the next upload replaces the cloud's.
    void MergeFromOther(const ActiveTestsPersistableState&, const ActiveTestsPersistableState*) override {}

    std::vector<PersistedActiveAbTest> activeTests;
};

class IPersistableStateHandler : public virtual Object
{
public:
    // Each gives a new list of the current tests.
    virtual std::vector<AbTest> GetActiveTests() const = 0;
    virtual std::vector<AbTest> GetReceivedTests() const = 0;
    virtual std::vector<AbServerTest> GetReceivedAbServerTests() const = 0;

    // Each change is stored before it returns. A removal takes out the first test with the same id.
    virtual void AddActivatedAbTest(const AbTest& test) = 0;
    virtual void RemoveActiveAbTest(const AbTest& test) = 0;
    virtual void AddReceivedAbTest(const AbTest& test) = 0;
    virtual void RemoveReceivedAbTest(const AbTest& test) = 0;
    virtual void AddReceivedAbServerTest(const AbServerTest& serverTest) = 0;
    virtual void RemoveReceivedAbServerTest(const AbServerTest& serverTest) = 0;
};

/// Owns the three lists. After every change it writes them to the device and rewrites the settings part, which the
/// next save of the settings takes along.
class PersistableStateHandler : public IPersistableStateHandler
{
public:
    /// Loads the record; a missing, edited or unreadable one gives three empty lists.
    PersistableStateHandler(Ref<runtime::ILocalStorageObject<PersistableState>> record,
                            Ref<player_state::IUserSettingsGetter<ActiveTestsPersistableState>> settings);

    std::vector<AbTest> GetActiveTests() const override { return state.activatedTests; }
    std::vector<AbTest> GetReceivedTests() const override { return state.receivedTests; }
    std::vector<AbServerTest> GetReceivedAbServerTests() const override { return state.receivedServerTests; }

    void AddActivatedAbTest(const AbTest& test) override;
    void RemoveActiveAbTest(const AbTest& test) override;
    void AddReceivedAbTest(const AbTest& test) override;
    void RemoveReceivedAbTest(const AbTest& test) override;
    void AddReceivedAbServerTest(const AbServerTest& serverTest) override;
    void RemoveReceivedAbServerTest(const AbServerTest& serverTest) override;

private:
    void Save();

    Ref<runtime::ILocalStorageObject<PersistableState>> record;
    Ref<player_state::IUserSettingsGetter<ActiveTestsPersistableState>> settings;
    PersistableState state;
};

void RegisterPersistenceTypes(TypeModule& module);

} // namespace fizzmere::liveops::ab_tests
