#pragma once

#include "core/routine/Routine.h"
#include "liveops/ab_tests/AbTest.h"

namespace fizzmere::liveops::ab_tests {

class IAbTestListener;
class IAbTestListenerRegistry;
class IAnalyticsReporter;
class IChangeUtility;
class IPersistableStateHandler;
class IRequestFactory;

/// The game's part in the A/B tests that the backend assigns to the player. A game feature takes part through a
/// listener (AbTestListener), which registers itself here.
class IAbTestModel : public virtual Object
{
public:
    virtual void RegisterAbTestResponder(Ref<IAbTestListener> listener) = 0;

    /// Downloads the player's client tests and hands each change to its listener.
    virtual Routine RefreshAbTests() = 0;

    // Throw, changing nothing, for a test that is not active or already active.
    virtual void DeactivateTest(AbTest test) = 0;
    virtual void ActivateTest(AbTest test) = 0;

    /// The first active test, in stored order, that was made for the listener's definition.
    virtual std::optional<AbTest> GetTestForResponder(const IAbTestListener& listener) const = 0;
    virtual void ReportTestConversionEvent(const AbTest& test, const IAbTestListener& listener) = 0;
};

/// Answers every question from the lists of the state handler; it keeps none of its own.
class AbTestModel : public IAbTestModel
{
public:
    AbTestModel(Ref<IPersistableStateHandler> state, Ref<IRequestFactory> requestFactory,
                Ref<IChangeUtility> changeUtility, Ref<IAnalyticsReporter> reporter,
                Ref<IAbTestListenerRegistry> registry);

    void RegisterAbTestResponder(Ref<IAbTestListener> listener) override;
    Routine RefreshAbTests() override;
    void DeactivateTest(AbTest test) override;
    void ActivateTest(AbTest test) override;
    std::optional<AbTest> GetTestForResponder(const IAbTestListener& listener) const override;
    void ReportTestConversionEvent(const AbTest& test, const IAbTestListener& listener) override;

private:
    void RemoveUnsupportedTests();
    void HandleNewAbTestData(std::vector<AbTest> tests);
    std::vector<AbTest> RemoveDuplicateTests(const std::vector<AbTest>& tests);
    void NotifyAboutNewAbTest(const AbTest& test);
    void NotifyAboutEndedActiveTest(const AbTest& test);
    bool TestWasAlreadyReceived(const AbTest& test) const;
    bool IsTestActive(const AbTest& test) const;

    Ref<IPersistableStateHandler> state;
    Ref<IRequestFactory> requestFactory;
    Ref<IChangeUtility> changeUtility;
    Ref<IAnalyticsReporter> reporter;
    Ref<IAbTestListenerRegistry> registry;
};

} // namespace fizzmere::liveops::ab_tests
