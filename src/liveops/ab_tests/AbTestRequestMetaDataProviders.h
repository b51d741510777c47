#pragma once

#include "cloud/request/RequestDecorators.h"

namespace fizzmere::liveops::ab_tests {

class IPersistableStateHandler;

/// Sends tests of the player's, as "abTests", with the requests of its endpoints. Each kind registers itself once it
/// is made, since the registry asks it for its endpoints.
class AbTestRequestMetaDataProvider : public cloud::IRequestMetaDataDecorator
{
public:
    std::string GetMetaDataKey() const override { return "abTests"; }

protected:
    explicit AbTestRequestMetaDataProvider(Ref<IPersistableStateHandler> state) : state(std::move(state)) {}

    Ref<IPersistableStateHandler> state;
};

/// Sends the server tests that an endpoint delivered back to that endpoint. The list is there, empty, even when there
/// is nothing to send.
class ActiveServerAbTestRequestMetaDataProvider final : public AbTestRequestMetaDataProvider
{
public:
    ActiveServerAbTestRequestMetaDataProvider(Ref<IPersistableStateHandler> state,
                                              cloud::IRequestMetaDataDecoratorRegistry& registry);

    Any GetMetaDataValue(const std::string& endpoint) const override;
    std::vector<std::string> GetEndPoints() const override;
};

/// Sends every test, the active client tests first, with a submission to the player support.
class ActiveAnyAbTestRequestMetaDataProvider final : public AbTestRequestMetaDataProvider
{
public:
    ActiveAnyAbTestRequestMetaDataProvider(Ref<IPersistableStateHandler> state,
                                           cloud::IRequestMetaDataDecoratorRegistry& registry);

    Any GetMetaDataValue(const std::string& endpoint) const override;
    std::vector<std::string> GetEndPoints() const override;
};

} // namespace fizzmere::liveops::ab_tests
