#pragma once

#include "liveops/ab_tests/AbTest.h"

// The definitions of the A/B tests that the game knows, and the features that listen to them.

namespace fizzmere {
class Type;
}

namespace fizzmere::liveops::ab_tests {

/// What a test is about, and the schema of what its groups configure. Its type id is the contract with the backend.
class IAbTestDefinition : public virtual Object
{
public:
    virtual std::string GetTypeId() const = 0;
    virtual int GetVersion() const = 0;
    virtual std::string GetDisplayName() const = 0;
    virtual const Type& GetMetaDataType() const = 0;
    virtual std::string GetConversionDescription() const = 0;
};

/// The game feature's side of one definition's tests.
class IAbTestListener : public virtual Object
{
public:
    /// The listener decides whether and when to activate the test.
    virtual void TestReceived(const AbTest& test) = 0;

    /// The backend no longer lists the active test; the listener deactivates it.
    virtual void TestEnded(const AbTest& test) = 0;
    virtual Ref<IAbTestDefinition> GetAbTestDefinition() const = 0;
    virtual bool IsTestActive() const = 0;
};

class IAbTestListenerRegistry : public virtual Object
{
public:
    virtual void RegisterAbTestResponder(Ref<IAbTestListener> listener) = 0;

    /// The first listener whose definition has the test's hash.
    virtual Ref<IAbTestListener> FindResponderForTest(const AbTest& test) const = 0;

    /// In registration order.
    virtual std::vector<std::string> GetSupportedAbTestTypeIds() const = 0;

    /// The first of the tests, in their order, that was made for the listener's definition.
    virtual std::optional<AbTest> GetTestForHandler(const IAbTestListener& listener,
                                                    const std::vector<AbTest>& tests) const = 0;
};

/// Owns the listeners, one for each type id.
class AbTestListenerRegistry : public IAbTestListenerRegistry
{
public:
    /// Throws for none, and for a second listener of a type id.
    void RegisterAbTestResponder(Ref<IAbTestListener> listener) override;
    Ref<IAbTestListener> FindResponderForTest(const AbTest& test) const override;
    std::vector<std::string> GetSupportedAbTestTypeIds() const override;
    std::optional<AbTest> GetTestForHandler(const IAbTestListener& listener,
                                            const std::vector<AbTest>& tests) const override;

private:
    bool IsIdRegistered(const std::string& typeId) const;

    std::vector<Ref<IAbTestListener>> responders;
};

} // namespace fizzmere::liveops::ab_tests
