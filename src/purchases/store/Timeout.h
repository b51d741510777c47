#pragma once

#include "core/time/DateTime.h"
#include "purchases/store/StoreContracts.h"

#include <cstdint>

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::purchases::iap {

/// Counts down on the injected clock's UTC time. Timed out until a count-down has started; restarted by starting
/// another.
class Timeout final : public ITimeout
{
public:
    explicit Timeout(Ref<runtime::IVelmoraDateTime> velmoraDateTime);

    void CountDownSeconds(float maxTimeoutTimeInSeconds) override;
    bool TimedOut() const override;

private:
    Ref<runtime::IVelmoraDateTime> velmoraDateTime;
    std::int32_t maxTimeOutInMilliSeconds = 0;
    DateTime startTime;
    bool isRunning = false;
};

} // namespace fizzmere::purchases::iap
