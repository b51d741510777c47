#pragma once

#include "core/object/Ref.h"

namespace fizzmere::analytics {

/// Tells the analytics whether the previous run of the game crashed.
class ICrashService : public virtual Object
{
public:
    virtual bool DidCrashInLastSession() const = 0;
};

} // namespace fizzmere::analytics
