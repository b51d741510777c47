#pragma once

#include "cloud/request/AuthenticationProvider.h"
#include "core/Any.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <optional>

// The share that each account module takes in the synchronization with the backend at start and on return.

namespace fizzmere::accounts {

enum class SynchronizationFrequency
{
    /// Only in runs that start a new session.
    NewSession,
    /// In every run.
    Resume,
};

/// A module's share of the cloud synchronization: first it fetches, and later it is handed what it fetched.
class ICloudSynchronizable : public virtual Object
{
public:
    virtual cloud::AuthenticationMode GetAuthenticationMode() const = 0;
    virtual SynchronizationFrequency GetSynchronizationFrequency() const
    {
        return SynchronizationFrequency::NewSession;
    }

    /// Leaves the result empty when there is nothing to deliver, as after a failed request.
    virtual Routine Synchronize(Ref<EnumeratorResult<Any>> result) = 0;

    /// Called at once for the mode None, and otherwise by the next delivery.
    virtual void OnNewData(const Any& data) = 0;
};

/// A synchronisable whose data is a T: a record, or a Ref.
template <class T>
class CloudSynchronizable : public ICloudSynchronizable
{
public:
    using Result = EnumeratorResult<std::conditional_t<fizzmere::detail::Handle<T>, T, std::optional<T>>>;

    virtual Routine Synchronize(Ref<Result> result) = 0;
    virtual void OnNewData(const T& data) = 0;

private:
    Routine Synchronize(Ref<EnumeratorResult<Any>> result) final
    {
        const auto typed = New<Result>();
        co_yield Synchronize(typed);
        result->value = Any(typed->value);
    }

    void OnNewData(const Any& data) final { OnNewData(data.Get<T>()); }
};

} // namespace fizzmere::accounts
