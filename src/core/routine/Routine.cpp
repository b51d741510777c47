#include "core/routine/Routine.h"

#include "core/Error.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>

namespace fizzmere {

namespace {

using Frame = std::coroutine_handle<Routine::Promise>;

/// Frames are kept by their size rounded up to this.
constexpr std::size_t FrameGrain = 32;
/// Larger frames are few, and come from the heap.
constexpr std::size_t LargestKeptFrame = 1024;
constexpr std::size_t FrameSizes = LargestKeptFrame / FrameGrain;
/// Room for the routines of the busiest moment of a level, and no more: a moment of many more routines, such as a view
/// that many parts animate, hands the rest back to the heap, which the next one then reuses for other things.
constexpr std::size_t MostKeptBytes = 64 * 1024;

struct FreeFrame
{
    FreeFrame* next;
};

/// The frames that wait to be taken again, a list for each size. Plain data, so that a frame that ends while the
/// thread's objects are being destroyed still finds it.
struct KeptFrames
{
    std::array<FreeFrame*, FrameSizes> lists{};
    std::size_t bytes = 0;
    bool isClosed = false;
    bool isCleanupArranged = false;
};

constinit thread_local KeptFrames keptFrames;

/// Hands the kept frames back to the heap when the thread ends; frames that end later go straight there.
struct FramesCleanup
{
    ~FramesCleanup()
    {
        keptFrames.isClosed = true;
        for (std::size_t index = 0; index < FrameSizes; ++index)
            while (FreeFrame* frame = keptFrames.lists[index])
            {
                ASAN_UNPOISON_MEMORY_REGION(frame, (index + 1) * FrameGrain);
                keptFrames.lists[index] = frame->next;
                ::operator delete(frame);
            }
    }
};

/// The list for frames of that size; none for a size that is not kept.
FreeFrame** ListFor(std::size_t size)
{
    const std::size_t index = (size + FrameGrain - 1) / FrameGrain;
    return index > 0 && index <= FrameSizes && !keptFrames.isClosed ? &keptFrames.lists[index - 1] : nullptr;
}

std::size_t KeptSize(std::size_t size)
{
    return (size + FrameGrain - 1) / FrameGrain * FrameGrain;
}

} // namespace

void* Routine::Promise::operator new(std::size_t size)
{
    FreeFrame** list = ListFor(size);
    if (!list)
        return ::operator new(size);
    FreeFrame* frame = *list;
    if (!frame)
        return ::operator new(KeptSize(size));
    ASAN_UNPOISON_MEMORY_REGION(frame, KeptSize(size));
    *list = frame->next;
    keptFrames.bytes -= KeptSize(size);
    return frame;
}

void Routine::Promise::operator delete(void* frame, std::size_t size) noexcept
{
    FreeFrame** list = ListFor(size);
    if (!list || keptFrames.bytes + KeptSize(size) > MostKeptBytes)
    {
        ::operator delete(frame);
        return;
    }
    keptFrames.bytes += KeptSize(size);
    if (!std::exchange(keptFrames.isCleanupArranged, true))
    {
        static thread_local FramesCleanup cleanup;
        (void)cleanup;
    }
    *list = new (frame) FreeFrame{*list};
    // A routine that is used after its end is then caught as if its frame had gone back to the heap.
    ASAN_POISON_MEMORY_REGION(frame, KeptSize(size));
}

Routine::Routine(Promise& started) : promise(&started)
{
    ++promise->handles;
}

void Routine::ThrowSteppedFromInside() const
{
    throw Error(ErrorKind::InvalidOperation, "A routine tried to step itself: " + ToString());
}

void Routine::RethrowFailure(Promise& state)
{
    std::rethrow_exception(std::exchange(state.failure, nullptr));
}

std::string Routine::ToString() const
{
    return promise ? promise->name : "";
}

std::suspend_always Routine::Promise::yield_value(Routine nested)
{
    if (nested)
        current.Hold(std::move(nested));
    return {};
}

std::suspend_always Routine::Promise::yield_value(Ref<Object> object)
{
    if (object)
        current.Hold(std::move(object));
    return {};
}

} // namespace fizzmere
