/*
 * Puts the blocking sleep of the standard library behind an interface, so that code which waits
 * can work with another implementation.
 */
#pragma once

#include "core/object/Ref.h"

#include <chrono>
#include <thread>

namespace fizzmere::runtime {

class IThread : public virtual Object
{
public:
    /// Blocks the calling thread.
    virtual void Sleep(int milliSeconds) = 0;
};

class Thread : public IThread
{
public:
    void Sleep(int milliSeconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliSeconds)); }
};

} // namespace fizzmere::runtime
