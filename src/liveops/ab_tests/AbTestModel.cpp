/*
 * Keeps the player's client tests in step with the backend. A refresh first drops active tests
 * that the game no longer supports, then downloads the current list, and compares it with the
 * stored active and received tests. New tests are stored as received and offered to their
 * listener, which may call back into ActivateTest; ended ones are handed to TestEnded, from where
 * the listener calls DeactivateTest. Control group tests skip the listener and are switched by the
 * model itself.
 */
#include "liveops/ab_tests/AbTestModel.h"

#include "analytics/client/ClientErrorEvent.h"
#include "cloud/records/AbTestRecords.h"
#include "cloud/request/CloudRequest.h"
#include "core/Error.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "liveops/ab_tests/RequestFactory.h"

#include <algorithm>
#include <set>

namespace fizzmere::liveops::ab_tests {

namespace {

bool HasId(const std::vector<AbTest>& tests, const std::string& id)
{
    return std::ranges::find(tests, id, &AbTest::id) != tests.end();
}

} // namespace

AbTestModel::AbTestModel(Ref<IPersistableStateHandler> state, Ref<IRequestFactory> requestFactory,
                         Ref<IChangeUtility> changeUtility, Ref<IAnalyticsReporter> reporter,
                         Ref<IAbTestListenerRegistry> registry)
    : state(std::move(state)),
      requestFactory(std::move(requestFactory)),
      changeUtility(std::move(changeUtility)),
      reporter(std::move(reporter)),
      registry(std::move(registry))
{}

void AbTestModel::RegisterAbTestResponder(Ref<IAbTestListener> listener)
{
    registry->RegisterAbTestResponder(std::move(listener));
}

Routine AbTestModel::RefreshAbTests()
{
    // Before the request, so that its "running" lacks them.
    RemoveUnsupportedTests();

    const auto request = requestFactory->GetAbTestsRequest();
    co_yield request->Execute();

    const auto response = request->GetResponse();
    // A failed answer, or one without a list, ends the refresh with only the removal above done. A
    // list that is present but empty goes on to the comparison, where stored tests can end.
    if (!response || !response->WasSuccessful() || !response->GetResult().tests)
        co_return;

    std::vector<AbTest> tests;
    for (const cloud::AbTestDTO& dto : *response->GetResult().tests)
        tests.push_back(AbTest::FromDto(dto));
    HandleNewAbTestData(std::move(tests));
}

void AbTestModel::RemoveUnsupportedTests()
{
    for (const AbTest& test : state->GetActiveTests())
    {
        const Ref<IAbTestListener> listener = registry->FindResponderForTest(test);
        // Both the hash and the version must fit: a test stored with version 2 is dropped once its
        // listener's definition says 3. Control group tests are held to this too, although
        // activating them takes no listener.
        if (listener && test.definitionVersion == listener->GetAbTestDefinition()->GetVersion())
            continue;
        // Done without TestEnded, so a listener whose version differs learns of it only by asking
        // for its active test.
        state->RemoveActiveAbTest(test);
        reporter->ReportAbTestDeactivatedNoLongerSupported(test);
    }
}

void AbTestModel::HandleNewAbTestData(std::vector<AbTest> tests)
{
    const std::vector<AbTest> cloudTests = RemoveDuplicateTests(tests);
    // These are copies taken before any notification, so tests that listeners activate or
    // deactivate during the loops do not disturb the iteration.
    const std::vector<AbTest> active = state->GetActiveTests();
    const std::vector<AbTest> received = state->GetReceivedTests();

    // Compared with the active tests, not the received ones, so a test that its listener left
    // inactive can be offered again at a later refresh.
    for (const AbTest& test : changeUtility->GetNewTests(active, cloudTests))
        NotifyAboutNewAbTest(test);
    for (const AbTest& test : changeUtility->GetEndedTests(received, cloudTests))
        state->RemoveReceivedAbTest(test);
    for (const AbTest& test : changeUtility->GetEndedTests(active, cloudTests))
        NotifyAboutEndedActiveTest(test);
}

std::vector<AbTest> AbTestModel::RemoveDuplicateTests(const std::vector<AbTest>& tests)
{
    std::vector<AbTest> unique;
    std::set<std::string> seen;
    for (const AbTest& test : tests)
    {
        // The insertion fails for an id seen before, so the first copy wins: ids 7, 9, 7 leave 7
        // and 9, and the second 7 is reported.
        if (seen.insert(test.id).second)
            unique.push_back(test);
        else
            reporter->ReportClientErrorEvent(
                analytics::ClientErrorEvent("ReceivedDuplicateAbTestFromServer", {test.id, test.ToJson()}));
    }
    return unique;
}

void AbTestModel::NotifyAboutNewAbTest(const AbTest& test)
{
    // A test offered again is not reported or stored twice. Storing comes before the listener is
    // called, because a listener that activates the test at once would otherwise cause the
    // "activatedNonReceivedTest" event.
    if (!TestWasAlreadyReceived(test))
    {
        reporter->ReportAbTestReceived(test);
        state->AddReceivedAbTest(test);
    }

    // A control group's test needs nothing of a listener.
    if (test.group.isControlGroup)
    {
        ActivateTest(test);
        return;
    }

    if (const Ref<IAbTestListener> listener = registry->FindResponderForTest(test))
        listener->TestReceived(test);
    else
        reporter->ReportClientErrorEvent(
            analytics::ClientErrorEvent("TestReceivedForNonSupportedResponder", {test.id, test.ToJson(true)}));
}

void AbTestModel::NotifyAboutEndedActiveTest(const AbTest& test)
{
    if (test.group.isControlGroup)
    {
        DeactivateTest(test);
        return;
    }

    // The refresh removed every active test without a listener before it asked, and listeners never leave.
    const Ref<IAbTestListener> listener = registry->FindResponderForTest(test);
    // The listener is asked because it may have no active test left by now. The model does not
    // remove the test itself: it stays active until the listener calls DeactivateTest.
    if (listener && listener->IsTestActive())
        listener->TestEnded(test);
}

// The test comes by value, so it stays valid while the stored lists that it may have been read
// from change.
void AbTestModel::ActivateTest(AbTest test)
{
    if (IsTestActive(test))
        throw Error(ErrorKind::InvalidOperation, "Trying to activate test " + test.id + " which is already activated!");

    state->AddActivatedAbTest(test);
    reporter->ReportAbTestActivated(test);
    // Normally the test moves from the received list to the active one. A test that was never
    // received is activated all the same, and the error event records it.
    if (TestWasAlreadyReceived(test))
        state->RemoveReceivedAbTest(test);
    else
        reporter->ReportClientErrorEvent(
            analytics::ClientErrorEvent("activatedNonReceivedTest", {test.id, test.ToJson(true)}));
}

void AbTestModel::DeactivateTest(AbTest test)
{
    if (!IsTestActive(test))
        throw Error(ErrorKind::InvalidOperation, "Trying to deactivate test " + test.id + " which is not active!");

    // The test does not return to the received list, so if the backend lists it again it is
    // reported as received once more.
    state->RemoveActiveAbTest(test);
    reporter->ReportAbTestDeactivated(test);
}

std::optional<AbTest> AbTestModel::GetTestForResponder(const IAbTestListener& listener) const
{
    return registry->GetTestForHandler(listener, state->GetActiveTests());
}

void AbTestModel::ReportTestConversionEvent(const AbTest& test, const IAbTestListener& listener)
{
    reporter->ReportAbTestConversion(test, listener.GetAbTestDefinition()->GetConversionDescription());
}

bool AbTestModel::TestWasAlreadyReceived(const AbTest& test) const
{
    return HasId(state->GetReceivedTests(), test.id);
}

bool AbTestModel::IsTestActive(const AbTest& test) const
{
    return HasId(state->GetActiveTests(), test.id);
}

} // namespace fizzmere::liveops::ab_tests
