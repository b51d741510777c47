#pragma once

#include "core/object/Object.h"

namespace fizzmere {

/// Work that the engine finishes over several frames. A routine waits for it by yielding it.
class AsyncOperation : public virtual Object
{
public:
    virtual bool IsDone() const = 0;

    /// From 0 to 1.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

} // namespace fizzmere
