#include "core/routine/Routine.h"

#include "core/Error.h"

namespace fizzmere {

namespace {

using Frame = std::coroutine_handle<Routine::Promise>;

} // namespace

Routine::Routine(Promise& started) : promise(&started)
{
    ++promise->handles;
}

Routine::Routine(const Routine& other) : promise(other.promise)
{
    if (promise)
        ++promise->handles;
}

Routine& Routine::operator=(Routine other) noexcept
{
    std::swap(promise, other.promise);
    return *this;
}

Routine::~Routine()
{
    if (promise && --promise->handles == 0)
        Frame::from_promise(*promise).destroy();
}

bool Routine::MoveNext() const
{
    Promise& state = Checked();
    if (state.executing)
        throw Error(ErrorKind::InvalidOperation, "A routine tried to step itself: " + ToString());

    const Frame frame = Frame::from_promise(state);
    if (frame.done())
        return false;

    const Routine keepAlive = *this;
    state.current.reset();
    state.executing = true;
    frame.resume();
    state.executing = false;

    if (state.failure)
        std::rethrow_exception(std::exchange(state.failure, nullptr));
    return !frame.done();
}

bool Routine::IsExecuting() const
{
    return promise && promise->executing;
}

std::any& Routine::Current() const
{
    return Checked().current;
}

std::string Routine::ToString() const
{
    return promise ? promise->name : "";
}

Routine::Promise& Routine::Checked() const
{
    if (!promise)
        ThrowEmptyReference("Routine");
    return *promise;
}

std::suspend_always Routine::Promise::yield_value(Routine nested)
{
    if (nested)
        current = std::move(nested);
    return {};
}

std::suspend_always Routine::Promise::yield_value(Ref<Object> object)
{
    if (object)
        current = std::move(object);
    return {};
}

} // namespace fizzmere
