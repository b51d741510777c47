#pragma once

#include "accounts/sync/CloudSynchronizable.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::content {
class IPrerequisites;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::liveops {

/// Fetches the prerequisites of every provider after the boot, on each return to the foreground and in every
/// synchronization, one run at a time. A request while a run goes on is dropped.
class PrerequisiteResolvement : public accounts::ICloudSynchronizable
{
public:
    PrerequisiteResolvement(Ref<content::IPrerequisites> prerequisites,
                            Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    void Resolve();
    bool IsResolving() const;

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::None; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override
    {
        return accounts::SynchronizationFrequency::Resume;
    }

    /// Starts a run and ends at once without a result, so there is nothing to deliver.
    Routine Synchronize(Ref<EnumeratorResult<Any>> result) override;
    void OnNewData(const Any&) override {}

private:
    Ref<content::IPrerequisites> prerequisites;
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    Ref<Fiber> fiber;
};

/// Registers a PrerequisiteResolvement with the ICloudSynchronizer, ahead of every module that needs an account.
foundation::SystemBuilder PrerequisiteClientSystemBuilder();

} // namespace fizzmere::liveops
