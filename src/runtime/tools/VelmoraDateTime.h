#pragma once

#include "core/object/Ref.h"
#include "core/time/DateTime.h"
#include "engine/time/Clock.h"

// The device's clock, as the install time and the store's time-outs read it.

namespace fizzmere::runtime {

class IVelmoraDateTime : public virtual Object
{
public:
    virtual DateTime UtcNow() const = 0;
};

/// The device's clock.
class VelmoraDateTime : public IVelmoraDateTime
{
public:
    DateTime UtcNow() const override { return Clock::UtcNow(); }
};

} // namespace fizzmere::runtime
