#pragma once

#include "cloud/request/RequestDecorators.h"

namespace fizzmere::liveops::ab_tests {

class IPersistableStateHandler;

/// Sends the server tests that an endpoint delivered back to that endpoint, as "abTests". The list is there, empty,
/// even when there is nothing to send.
class ActiveServerAbTestRequestMetaDataProvider : public cloud::IRequestMetaDataDecorator
{
public:
    /// Registers itself.
    ActiveServerAbTestRequestMetaDataProvider(Ref<IPersistableStateHandler> state,
                                              cloud::IRequestMetaDataDecoratorRegistry& registry);

    std::string GetMetaDataKey() const override { return "abTests"; }
    Any GetMetaDataValue(const std::string& endpoint) const override;
    std::vector<std::string> GetEndPoints() const override;

private:
    Ref<IPersistableStateHandler> state;
};

/// Sends every test, the active client tests first, with a submission to the player support.
class ActiveAnyAbTestRequestMetaDataProvider : public cloud::IRequestMetaDataDecorator
{
public:
    /// Registers itself.
    ActiveAnyAbTestRequestMetaDataProvider(Ref<IPersistableStateHandler> state,
                                           cloud::IRequestMetaDataDecoratorRegistry& registry);

    std::string GetMetaDataKey() const override { return "abTests"; }
    Any GetMetaDataValue(const std::string& endpoint) const override;
    std::vector<std::string> GetEndPoints() const override;

private:
    Ref<IPersistableStateHandler> state;
};

} // namespace fizzmere::liveops::ab_tests
