#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

namespace fizzmere::level {

/// Takes the player from one screen to another. All flows share one queue, so at most one runs at a time.
class Flow : public virtual Object
{
public:
    /// Runs the flow's first step at once. Does nothing while any flow runs or waits, so a second tap is harmless.
    static void Start(Ref<Flow> flow);

    /// The flow starts in the step in which the one before it ends.
    static void Enqueue(Ref<Flow> flow);

    /// Ends the running flow. Those that wait go on at the next Start or Enqueue.
    static void TerminateQueue();

    /// Steps the queue once more than the frame does; false once it has been terminated.
    static bool Step();

    /// Null while the queue is idle.
    static Ref<Flow> Current();

protected:
    virtual Routine Logic() = 0;

private:
    static void EnsureLoop();
    static Routine ProcessQueue();
    static Routine RunHead();
};

} // namespace fizzmere::level
