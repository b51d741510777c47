/*
 * Matches tests to listeners by comparing a test's definition hash with the type id of the
 * listener's definition. Registration refuses a type id that is already held, so a hash leads to
 * one listener at most. Several tests may carry the same hash, and GetTestForHandler then settles
 * on the first in the given order.
 */
#include "liveops/ab_tests/AbTestListenerRegistry.h"

#include "core/Error.h"

namespace fizzmere::liveops::ab_tests {

namespace {

bool IsFor(const IAbTestListener& listener, const AbTest& test)
{
    return listener.GetAbTestDefinition()->GetTypeId() == test.definitionHash;
}

} // namespace

void AbTestListenerRegistry::RegisterAbTestResponder(Ref<IAbTestListener> listener)
{
    if (!listener)
        throw Error(ErrorKind::ArgumentNull, "Value cannot be null. (Parameter "
                                             "'VelmoraModules.AbTesting.Handling.IAbTestListener')");
    // Checked before the push, so a refused listener leaves the list as it was. The listener's
    // definition must be set by now, since its type id is read here.
    if (IsIdRegistered(listener->GetAbTestDefinition()->GetTypeId()))
        throw Error(ErrorKind::Argument, "AbTestResponder " + listener->ToString() + " is already registered!");
    responders.push_back(std::move(listener));
}

Ref<IAbTestListener> AbTestListenerRegistry::FindResponderForTest(const AbTest& test) const
{
    for (const auto& responder : responders)
    {
        if (IsFor(*responder, test))
            return responder;
    }
    // Null is an ordinary answer, for a test whose definition has no listener; the model checks
    // for it.
    return nullptr;
}

std::vector<std::string> AbTestListenerRegistry::GetSupportedAbTestTypeIds() const
{
    std::vector<std::string> typeIds;
    for (const auto& responder : responders)
        typeIds.push_back(responder->GetAbTestDefinition()->GetTypeId());
    return typeIds;
}

std::optional<AbTest> AbTestListenerRegistry::GetTestForHandler(const IAbTestListener& listener,
                                                                const std::vector<AbTest>& tests) const
{
    for (const AbTest& test : tests)
    {
        if (IsFor(listener, test))
            return test;
    }
    return std::nullopt;
}

bool AbTestListenerRegistry::IsIdRegistered(const std::string& typeId) const
{
    for (const auto& responder : responders)
    {
        if (responder->GetAbTestDefinition()->GetTypeId() == typeId)
            return true;
    }
    return false;
}

} // namespace fizzmere::liveops::ab_tests
