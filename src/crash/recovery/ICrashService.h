#pragma once

#include "core/object/Ref.h"

namespace fizzmere::crash::recovery {

/// Tells crash recovery whether the previous run of the game crashed.
class ICrashService : public virtual Object
{
public:
    virtual bool DidCrashInLastSession() = 0;
};

} // namespace fizzmere::crash::recovery
