/*
 * Builds the "abTests" value that accompanies certain requests, from the tests in the shared state
 * handler. One provider answers with the server tests that belong to the requested endpoint, the
 * other with all active client tests and stored server tests. The lists are read anew at each
 * call, so a request carries the state of that moment.
 */
#include "liveops/ab_tests/AbTestRequestMetaDataProviders.h"

#include "core/json/JsonTree.h"
#include "liveops/ab_tests/PersistableStateHandler.h"

namespace fizzmere::liveops::ab_tests {

namespace {

Any OrNull(const std::optional<std::string>& value)
{
    // A missing value keeps its key in the element, with an empty Any, so a server test's element
    // has the same six keys whatever it concerns.
    return value ? Any(*value) : Any();
}

/// The request spells the bundle "assetbundle", unlike the answer and the stored record.
Ref<JsonMap> ElementOf(const AbServerTest& test)
{
    return JsonMap::Of({{"testId", test.abTestId},
                        {"groupId", test.abTestGroupId},
                        {"publishId", test.publishId},
                        {"config", OrNull(test.config)},
                        {"assetbundle", OrNull(test.assetBundle)},
                        {"scheduledFeature", OrNull(test.scheduledFeature)}});
}

// A client test has no config, bundle or feature, so its element has three keys; both shapes can
// occur in the list for player support.
Ref<JsonMap> ElementOf(const AbTest& test)
{
    return JsonMap::Of({{"testId", test.id}, {"groupId", test.group.id}, {"publishId", test.publishId}});
}

} // namespace

ActiveServerAbTestRequestMetaDataProvider::ActiveServerAbTestRequestMetaDataProvider(
    Ref<IPersistableStateHandler> state, cloud::IRequestMetaDataDecoratorRegistry& registry)
    : AbTestRequestMetaDataProvider(std::move(state))
{
    // This has to wait for the derived constructor: during the base's, a virtual call to
    // GetEndPoints would not reach this class.
    registry.RegisterProvider(Ref(this));
}

Any ActiveServerAbTestRequestMetaDataProvider::GetMetaDataValue(const std::string& endpoint) const
{
    const auto list = New<JsonList>();
    for (const AbServerTest& test : state->GetReceivedAbServerTests())
    {
        // Exact equality, in which the wildcards of GetEndPoints play no part: a test stored with
        // "/game/a/configuration/b" is sent only when the endpoint is that very text.
        if (test.endPointUrl == endpoint)
            list->Add(ElementOf(test));
    }
    return list;
}

std::vector<std::string> ActiveServerAbTestRequestMetaDataProvider::GetEndPoints() const
{
    return {"/game/*/scheduled-features/*", "/game/*/asset-bundles/*", "/game/*/configuration/*"};
}

ActiveAnyAbTestRequestMetaDataProvider::ActiveAnyAbTestRequestMetaDataProvider(
    Ref<IPersistableStateHandler> state, cloud::IRequestMetaDataDecoratorRegistry& registry)
    : AbTestRequestMetaDataProvider(std::move(state))
{
    registry.RegisterProvider(Ref(this));
}

// The endpoint is ignored, since GetEndPoints names a single path and the list does not depend on
// it.
Any ActiveAnyAbTestRequestMetaDataProvider::GetMetaDataValue(const std::string&) const
{
    const auto list = New<JsonList>();
    for (const AbTest& test : state->GetActiveTests())
        list->Add(ElementOf(test));
    for (const AbServerTest& test : state->GetReceivedAbServerTests())
        list->Add(ElementOf(test));
    return list;
}

std::vector<std::string> ActiveAnyAbTestRequestMetaDataProvider::GetEndPoints() const
{
    return {"/game/v1/user-support-conversations/submit"};
}

} // namespace fizzmere::liveops::ab_tests
