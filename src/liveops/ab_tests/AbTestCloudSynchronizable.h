#pragma once

#include "accounts/sync/CloudSynchronizable.h"

namespace fizzmere::liveops::ab_tests {

class IAbTestModel;

/// Refreshes the tests in each synchronization of a new session. It has nothing to deliver.
class AbTestCloudSynchronizable : public accounts::ICloudSynchronizable
{
public:
    explicit AbTestCloudSynchronizable(Ref<IAbTestModel> model) : model(std::move(model)) {}

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override
    {
        return accounts::SynchronizationFrequency::NewSession;
    }
    Routine Synchronize(Ref<EnumeratorResult<Any>> result) override;
    void OnNewData(const Any&) override {}

private:
    Ref<IAbTestModel> model;
};

} // namespace fizzmere::liveops::ab_tests
