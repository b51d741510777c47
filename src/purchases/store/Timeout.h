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

class IIOFileWrapper : public virtual Object
{
public:
    virtual bool Exists(const std::string& path) const = 0;
    virtual std::string ReadAllBytes(const std::string& path) const = 0;
};

/// The file system as it is.
class IOFileWrapper final : public IIOFileWrapper
{
public:
    bool Exists(const std::string& path) const override;
    std::string ReadAllBytes(const std::string& path) const override;
};

} // namespace fizzmere::purchases::iap
