#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

#include <functional>

// Runs slow work on a worker thread while a routine waits for it.

namespace fizzmere::runtime {

class IThreadEnumerator : public virtual Object
{
public:
    /// A routine that ends when `code` has run, and throws what `code` throws.
    ///
    /// Terminating the routine does not stop the work, so `code` must own all that it touches: it captures by value
    /// and hands its result back through an EnumeratorResult, never through a local of the waiting routine.
    virtual Routine Run(std::function<void()> code) = 0;
};

/// Runs the work on a worker thread, from the routine's first step.
class ThreadEnumerator : public IThreadEnumerator
{
public:
    Routine Run(std::function<void()> code) override;
};

} // namespace fizzmere::runtime
